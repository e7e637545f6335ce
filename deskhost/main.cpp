#include "deskhost/CDeskHostApp.h"
#include "platform/activedesktop/CDeskHostLauncher.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (CDeskHostApp::PrepareProcess().system == EHostWindowSystem::None)
        return 1;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorval Software"));
    QApplication::setApplicationName(QString::fromLatin1(CDeskHostLauncher::kHostName));
    CDeskHostApp host(CDeskHostApp::DefaultPaths());
    if (!host.TakeInstance())
        return 0;
    host.Start();
    return app.exec();
}
