// The peer of the start-up benchmark: the least a Qt Widgets program does to
// show a dialog. It runs until it is killed.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Welcome")));
    layout->addWidget(new QPushButton(QStringLiteral("&Next >")));
    dialog.show();
    return app.exec();
}
