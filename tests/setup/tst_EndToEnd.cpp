// The real distribution installed without a window, then the installed
// wizard: it starts, and the folder lists it reads at its start hold the
// sample folders with their pictures.
#include "common/DataFileNames.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "tests/support/Fakes.h"
#include "tests/support/ListedFolders.h"
#include "tests/support/TestSession.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/SeedLists.h"
#include "wizard/store/CSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void unattendedInstallThenWizard();
    void usageErrorsWriteNothing_data();
    void usageErrorsWriteNothing();
    void undecodableFolderIsRefused_data();
    void undecodableFolderIsRefused();
    void windowWithoutDisplay();
    void withoutWindowModule();
    void withoutUninstallModule();
};

namespace {
// The session without any display, where the window's application object
// would abort.
QProcessEnvironment WithoutDisplay(QProcessEnvironment env)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(variable));
    return env;
}

// Runs `program` in `env`; its exit code, -1 when it did not end normally,
// and what it said.
int Run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
        QString& said)
{
    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.start(program, arguments);
    if (!setup.waitForFinished(120000))
        return -1;
    said = QString::fromUtf8(setup.readAllStandardOutput());
    return setup.exitStatus() == QProcess::NormalExit ? setup.exitCode() : -1;
}
} // namespace

void tst_EndToEnd::unattendedInstallThenWizard()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = SessionIn(home);
    const QString folder = home.filePath(QStringLiteral("Apps/Desk Reel"));

    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.start(QStringLiteral(GB_DIST_DIR "/setup"),
                {QStringLiteral("--target"), folder, QStringLiteral("--unattended")});
    QVERIFY(setup.waitForFinished(120000));
    const QString said = QString::fromUtf8(setup.readAllStandardOutput());
    QVERIFY2(setup.exitCode() == 0, qPrintable(said));
    QVERIFY(said.contains("Installed DeskRee_ in " + folder));
    QVERIFY(said.contains("Glimmerbox was installed in " + folder));
    QVERIFY(QFileInfo::exists(
        home.filePath(".local/share/applications/Glimmerbox Wallpaper Wizard.desktop")));

    // The wizard finds its host and library beside itself...
    const QString programFolder = folder + QLatin1Char('/');
    QCOMPARE(CDeskHostLauncher::FindHost(programFolder), programFolder + "DeskHost");
    QVERIFY(QFileInfo(programFolder + QLatin1String(kResourceLibraryFile)).isFile());

    // ...and runs: it is still up, showing its first page, after a few seconds.
    QProcess wizard;
    QProcessEnvironment offscreen = env;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    wizard.setProcessEnvironment(offscreen);
    wizard.start(programFolder + QStringLiteral("DeskReel"), {});
    QVERIFY(wizard.waitForStarted(10000));
    QVERIFY2(!wizard.waitForFinished(4000), wizard.readAllStandardError().constData());
    wizard.kill();
    wizard.waitForFinished(10000);

    // Its folder lists, resolved and read as the wizard does at its start,
    // list the samples with their pictures.
    CFakeMachineStore machine;
    CFakeUserProfile profile;
    CSettingsStore store(programFolder, machine, profile);
    const CSettingsStore::CDataFile photosFile =
        store.GetDataFilePath(QStringLiteral("LastRun"), QLatin1String(kPhotoFoldersFile));
    CFolderList photos;
    QVERIFY(photos.Load(photosFile.strPath));
    const QList<QPair<QByteArray, int>> expected = {
        {"Sunsets", 3}, {"Nature", 5}, {"Waterfalls", 3}};
    QCOMPARE(photos.GetCount(), expected.size());
    photos.Reset();
    for (const auto& [name, pictures] : expected) {
        QVERIFY(photos.Next());
        QByteArray path, shown;
        quint32 item = 0;
        photos.GetCurrent(path, shown, item);
        QCOMPARE(shown, name);
        QCOMPARE(CFileFinder(path).Count("*.jpg;*.gif;*.png", false), pictures);
    }
    const CSettingsStore::CDataFile backgroundsFile =
        store.GetDataFilePath(QStringLiteral("LastRun"), QLatin1String(kBackgroundFoldersFile));
    // The system's background pictures come third, where this machine has any.
    QStringList expectedBackgrounds{folder + "/Bkgnds1|Light Patterns",
                                    folder + "/Bkgnds2|Dark Patterns"};
    const QString system = SystemWallpaperFolder();
    if (!system.isEmpty())
        expectedBackgrounds << system + "|System Backgrounds";
    QCOMPARE(ListedFolders(backgroundsFile.strPath), expectedBackgrounds);
    QCOMPARE(CFileFinder(QFile::encodeName(folder + "/Bkgnds1")).Count("*.bmp;*.gif;*.jpg", false),
             8);
    QCOMPARE(photosFile.warnings + backgroundsFile.warnings, QStringList());
}

void tst_EndToEnd::usageErrorsWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--target without a value") << QStringList{"--unattended", "--target"};
    QTest::newRow("--target= empty") << QStringList{"--unattended", "--target="};
    QTest::newRow("--target and an empty argument") << QStringList{"--unattended", "--target", ""};
    QTest::newRow("no --target") << QStringList{"--unattended"};
    QTest::newRow("unknown option") << QStringList{"--unattended", "--target", "x", "--force"};
    QTest::newRow("--purge without --uninstall") << QStringList{"--purge"};
    QTest::newRow("--uninstall with --unattended")
        << QStringList{"--uninstall", "--unattended", "--target", "x"};
    QTest::newRow("--uninstall, --target without a value")
        << QStringList{"--uninstall", "--target"};
    QTest::newRow("--uninstall, --target= empty") << QStringList{"--uninstall", "--target="};
    QTest::newRow("--uninstall, unknown option") << QStringList{"--uninstall", "--all"};
    QTest::newRow("window, unknown option") << QStringList{"--bogus"};
    QTest::newRow("window, --target without a value") << QStringList{"--target"};
    QTest::newRow("window, unknown option after Qt's own")
        << QStringList{"-platform", "offscreen", "--bogus"};
}

void tst_EndToEnd::usageErrorsWriteNothing()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess setup;
    // Told before any window code, which without a display would abort.
    setup.setProcessEnvironment(WithoutDisplay(SessionIn(home)));
    // The folder setup starts in, where an ignored or empty folder would land.
    setup.setWorkingDirectory(home.path());
    setup.start(QStringLiteral(GB_DIST_DIR "/setup"), arguments);
    QVERIFY(setup.waitForFinished(120000));
    const QString said = QString::fromUtf8(setup.readAllStandardOutput());
    QVERIFY2(setup.exitStatus() == QProcess::NormalExit && setup.exitCode() == 2, qPrintable(said));
    QVERIFY2(said.startsWith("setup: "), qPrintable(said));
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void tst_EndToEnd::undecodableFolderIsRefused_data()
{
    // How the shell passes the folder; "$1" holds the bytes FF FE.
    QTest::addColumn<QString>("targetArguments");
    QTest::newRow("--target FOLDER") << "--target \"$1\"";
    QTest::newRow("--target=FOLDER") << "--target=\"$1\"";
    QTest::newRow("below a folder") << "--target \"sub/$1\"";
}

void tst_EndToEnd::undecodableFolderIsRefused()
{
    QFETCH(QString, targetArguments);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = SessionIn(home);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.setWorkingDirectory(home.path());
    // QProcess passes only text, so the shell makes the bytes.
    setup.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("set -- \"$(printf '\\377\\376')\"; exec \"%1\" --unattended %2")
                     .arg(QStringLiteral(GB_DIST_DIR "/setup"), targetArguments)});
    QVERIFY(setup.waitForFinished(120000));
    const QString said = QString::fromUtf8(setup.readAllStandardOutput());
    QVERIFY2(setup.exitStatus() == QProcess::NormalExit && setup.exitCode() == 2, qPrintable(said));
    QVERIFY2(said.contains("is not valid in this system's character encoding"), qPrintable(said));
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void tst_EndToEnd::windowWithoutDisplay()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QString said;
    QCOMPARE(Run(QStringLiteral(GB_DIST_DIR "/setup"), {}, WithoutDisplay(SessionIn(home)), said),
             1);
    QVERIFY2(said.startsWith("setup: there is no display"), qPrintable(said));
    QVERIFY2(said.contains("setup --unattended --target FOLDER"), qPrintable(said));
}

void tst_EndToEnd::withoutWindowModule()
{
    // The distribution without the module its window is loaded from.
    QTemporaryDir dist;
    QVERIFY(dist.isValid());
    const QDir full(QStringLiteral(GB_DIST_DIR));
    const QStringList files = full.entryList(QDir::Files);
    QVERIFY(files.contains("SetupWindow.so"));
    for (const QString& name : files) {
        if (name != QLatin1String("SetupWindow.so"))
            QVERIFY(QFile::copy(full.filePath(name), dist.filePath(name)));
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = SessionIn(home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // The window says which file it misses and how to install without it...
    QString said;
    QCOMPARE(Run(dist.filePath("setup"), {}, env, said), 1);
    QVERIFY2(said.contains(dist.filePath("SetupWindow.so")), qPrintable(said));
    QVERIFY2(said.contains("setup --unattended --target FOLDER"), qPrintable(said));

    // ...and that install needs no window.
    const QString folder = home.filePath(QStringLiteral("Apps/Desk Reel"));
    QCOMPARE(Run(dist.filePath("setup"), {"--unattended", "--target", folder}, env, said), 0);
    QVERIFY2(said.contains("Glimmerbox was installed in " + folder), qPrintable(said));
    QVERIFY(QFileInfo(folder + "/DeskReel").isExecutable());
}

void tst_EndToEnd::withoutUninstallModule()
{
    // The distribution without the module the uninstall is loaded from.
    QTemporaryDir dist;
    QVERIFY(dist.isValid());
    const QDir full(QStringLiteral(GB_DIST_DIR));
    const QStringList files = full.entryList(QDir::Files);
    QVERIFY(files.contains("SetupUninstall.so"));
    for (const QString& name : files) {
        if (name != QLatin1String("SetupUninstall.so"))
            QVERIFY(QFile::copy(full.filePath(name), dist.filePath(name)));
    }
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = WithoutDisplay(SessionIn(home));

    // The install needs no uninstall module...
    const QString folder = home.filePath(QStringLiteral("Apps/Desk Reel"));
    QString said;
    QCOMPARE(Run(dist.filePath("setup"), {"--unattended", "--target", folder}, env, said), 0);
    QVERIFY(QFileInfo(folder + "/DeskReel").isExecutable());

    // ...and the uninstall says which file it misses and leaves the
    // installation as it was.
    QCOMPARE(Run(dist.filePath("setup"), {"--uninstall", "--target", folder}, env, said), 1);
    QVERIFY2(said.contains(dist.filePath("SetupUninstall.so")), qPrintable(said));
    QVERIFY(QFileInfo(folder + "/DeskReel").isExecutable());
}

QTEST_GUILESS_MAIN(tst_EndToEnd)
#include "tst_EndToEnd.moc"
