#include "platform/dialogs/CQtFolderChooser.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

// How the desktop's folder chooser is set up before it is shown; showing it
// would wait on the user.
class tst_FolderChooser : public QObject
{
    Q_OBJECT

private slots:
    void preparedDialog_data();
    void preparedDialog();
};

void tst_FolderChooser::preparedDialog_data()
{
    QTest::addColumn<IFolderChooser::HiddenFolders>("hidden");
    QTest::newRow("hidden folders shown") << IFolderChooser::HiddenFolders::Shown;
    QTest::newRow("hidden folders left out") << IFolderChooser::HiddenFolders::Hidden;
}

void tst_FolderChooser::preparedDialog()
{
    QFETCH(IFolderChooser::HiddenFolders, hidden);
    const QTemporaryDir start;
    QVERIFY(start.isValid());
    QFileDialog dialog;
    CQtFolderChooser::Prepare(dialog, start.path(), hidden);

    QCOMPARE(dialog.fileMode(), QFileDialog::Directory);
    QVERIFY(dialog.testOption(QFileDialog::ShowDirsOnly));
    QCOMPARE(dialog.directory().absolutePath(), QDir(start.path()).absolutePath());
    const bool shown = hidden == IFolderChooser::HiddenFolders::Shown;
    QCOMPARE(dialog.filter().testFlag(QDir::Hidden), shown);
    QVERIFY(dialog.filter().testFlag(QDir::Dirs));
    // Only Qt's own dialog honours the filter; the desktop's may be used otherwise.
    QCOMPARE(dialog.testOption(QFileDialog::DontUseNativeDialog), shown);
}

QTEST_MAIN(tst_FolderChooser)
#include "tst_FolderChooser.moc"
