// The real distribution installed without a window and used as the programs
// use it, then taken off again with `setup --uninstall`: what goes, what
// stays, and the paths planted where the installation was.
#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "setup/app/CUninstall.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/CFakeDesktopWallpaper.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {
// Paths are relative to each test's temporary home; the install folder's name holds a space.
const QString kInstall = QStringLiteral("Apps/Desk Reel");
const QString kLauncher = QStringLiteral("Desktop/Glimmerbox Wallpaper Wizard.desktop");
const QString kPhoto = QStringLiteral("Pictures/mine.jpg");

// A session of its own, with the display name the host's socket is named
// after and no display for the host to need.
QProcessEnvironment UninstallSession(const QTemporaryDir& home)
{
    QProcessEnvironment env = SessionIn(home);
    // Display :98 gives the socket name Glimmerbox-DeskHost-98.sock, which the running-host row
    // waits for.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":98"));
    // The offscreen platform lets the host start with no display server at :98.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs setup from the distribution; its exit code and what it said.
int RunSetup(const QProcessEnvironment& env, const QStringList& arguments, QString& said)
{
    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.start(QStringLiteral(GB_DIST_DIR "/setup"), arguments);
    // -1 stands for a run longer than two minutes or for a crash, so it can never pass for exit
    // code 0 or 1.
    if (!setup.waitForFinished(120000))
        return -1;
    // Only standard output is kept; the uninstall's Removed and Kept lines are checked in it.
    said = QString::fromUtf8(setup.readAllStandardOutput());
    return setup.exitStatus() == QProcess::NormalExit ? setup.exitCode() : -1;
}

// What the programs leave when they have been used: the wizard's pages and
// settings, the slide show on with its login entry, the host's web storage,
// and a photo of the user's own.
bool UseThePrograms(const QTemporaryDir& home)
{
    // Every step must succeed; && stops at the first one that does not.
    const QString folder = home.filePath(kInstall);
    CActiveDesktopState state;
    state.bActiveDesktop = true;
    state.strWallpaper = folder + QStringLiteral("/DskMain.htm");
    // The state names the install folder's DskMain.htm as wallpaper with the slide show on, and
    // the autostart entry starts the installed DeskHost; the row without --target finds the
    // install folder through this entry alone.
    return WriteAll(folder + QStringLiteral("/lastrn.dat"), "last run") &&
           WriteAll(folder + QStringLiteral("/DskMain.htm"), "<html>") &&
           WriteAll(folder + QStringLiteral("/DskLst00.htm"), "<html>") &&
           QDir().mkpath(home.filePath(QStringLiteral(".config/Quorval Software"))) &&
           WriteAll(home.filePath(QStringLiteral(".config/Quorval Software/DeskReel.conf")),
                    "[Files]\n") &&
           state.Save(
               home.filePath(QStringLiteral(".config/Quorval Software/ActiveDesktop.json"))) &&
           CAutostartEntry::Write(
               home.filePath(QStringLiteral(".config/autostart/DeskHost.desktop")),
               folder + QStringLiteral("/DeskHost")) &&
           QDir().mkpath(home.filePath(
               QStringLiteral(".local/share/Quorval Software/DeskHost/QtWebEngine/DeskHost"))) &&
           WriteAll(home.filePath(QStringLiteral(".local/share/Quorval Software/DeskHost/"
                                                 "QtWebEngine/DeskHost/user_prefs.json")),
                    "{}") &&
           QDir().mkpath(home.filePath(
               QStringLiteral(".cache/Quorval Software/DeskHost/QtWebEngine/DeskHost/Cache"))) &&
           QDir().mkpath(home.filePath(QStringLiteral("Pictures"))) &&
           WriteAll(home.filePath(kPhoto), "\xFF\xD8 a photo");
}

// Nothing at `path`, not even a link.
bool IsGone(const QString& path)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links, so a link whose target is gone reads as missing; isSymLink
    // catches that case.
    return !info.exists() && !info.isSymLink();
}
} // namespace

class tst_Uninstall : public QObject
{
    Q_OBJECT

private slots:
    void uninstallLeaves_data();
    void uninstallLeaves();
    void desktopWallpaperPutBack_data();
    void desktopWallpaperPutBack();
};

void tst_Uninstall::uninstallLeaves_data()
{
    // The arguments after --uninstall ("F" is the install folder), what is
    // planted before, setup's exit code, and the paths below home that must
    // stay and must go.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("plant");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("gone");

    // Paths that start with f lie inside the install folder.
    const QString f = kInstall + QLatin1Char('/');
    // The failing row expects only the first four of these entries to be gone, so their order
    // matters.
    const QStringList installed{f + "DeskReel",
                                f + "DeskHost",
                                f + "ReelUtil.dll",
                                f + "Readme.txt",
                                f + "Order.doc",
                                f + "Nature",
                                f + "Bkgnds1",
                                kLauncher,
                                ".local/share/applications/Glimmerbox Wallpaper Wizard.desktop",
                                ".local/share/icons/hicolor/scalable/apps/"
                                "glimmerbox-wallpaper-wizard.svg",
                                ".config/autostart/DeskHost.desktop",
                                ".config/Quorval Software/ActiveDesktop.json",
                                ".local/share/Quorval Software",
                                ".cache/Quorval Software"};
    // Photos.dat and BkGnds.dat are not written by UseThePrograms, so the install itself must lay
    // them down: the purge row requires every path it lists as gone to exist beforehand.
    const QStringList userFiles{f + "Photos.dat",   f + "BkGnds.dat",
                                f + "lastrn.dat",   f + "DskMain.htm",
                                f + "DskLst00.htm", ".config/Quorval Software/DeskReel.conf"};

    QTest::newRow("plain uninstall keeps the data files")
        << QStringList{"--target", "F"} << QString() << 0 << userFiles + QStringList{kPhoto}
        << installed;
    // With no --target, setup has to find the folder through the autostart entry that
    // UseThePrograms wrote.
    QTest::newRow("install folder found through the login entry")
        << QStringList() << QString() << 0 << userFiles + QStringList{kPhoto} << installed;
    // The install folder and the settings folder go whole; Desktop stays even though its launcher
    // goes.
    QTest::newRow("--purge removes the data files")
        << QStringList{"--target", "F", "--purge"} << QString() << 0
        << QStringList{kPhoto, "Desktop"}
        << installed + userFiles + QStringList{kInstall, ".config/Quorval Software"};
    // notes.txt keeps the install folder in place, so kInstall is not among the gone paths.
    QTest::newRow("a user's file in the install folder stays")
        << QStringList{"--target", "F", "--purge"} << QStringLiteral("user file") << 0
        << QStringList{f + "notes.txt", kPhoto} << installed + userFiles;
    // The photo the link points at must survive, which the test's last check reads back.
    QTest::newRow("a link where the launcher was goes as a link")
        << QStringList{"--target", "F"} << QStringLiteral("launcher link") << 0
        << QStringList{kPhoto} << installed;
    QTest::newRow("a link where a program was goes as a link")
        << QStringList{"--target", "F"} << QStringLiteral("program link") << 0
        << QStringList{kPhoto} << installed;
    QTest::newRow("a host left running with the slide show off is ended")
        << QStringList{"--target", "F"} << QStringLiteral("running host") << 0
        << userFiles + QStringList{kPhoto} << installed;
    // Order.doc becomes a folder holding a user's file: setup exits with 1, and of the installed
    // paths only the first four are checked as gone.
    QTest::newRow("a folder in the way fails, the rest goes")
        << QStringList{"--target", "F"} << QStringLiteral("folder in the way") << 1
        << QStringList{f + "Order.doc/letter.txt", kPhoto} << installed.mid(0, 4);
}

void tst_Uninstall::uninstallLeaves()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, plant);
    QFETCH(int, exitCode);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, gone);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = UninstallSession(home);
    const QString folder = home.filePath(kInstall);
    // Launchers go on the desktop only when there is one.
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("Desktop"))));

    QString said;
    // The real distribution is installed first, unattended, into the home's install folder.
    QCOMPARE(
        RunSetup(env, {QStringLiteral("--target"), folder, QStringLiteral("--unattended")}, said),
        0);
    QVERIFY(UseThePrograms(home));

    const QString photo = home.filePath(kPhoto);
    // Declared here so that the host outlives the branch and can be waited on after the uninstall.
    QProcess host;
    if (plant == QLatin1String("user file")) {
        QVERIFY(WriteAll(folder + QStringLiteral("/notes.txt"), "mine"));
    } else if (plant == QLatin1String("launcher link")) {
        QVERIFY(QFile::remove(home.filePath(kLauncher)));
        QVERIFY(QFile::link(photo, home.filePath(kLauncher)));
    } else if (plant == QLatin1String("program link")) {
        QVERIFY(QFile::remove(folder + QStringLiteral("/DeskReel")));
        QVERIFY(QFile::link(photo, folder + QStringLiteral("/DeskReel")));
    } else if (plant == QLatin1String("folder in the way")) {
        QVERIFY(QFile::remove(folder + QStringLiteral("/Order.doc")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Order.doc")));
        QVERIFY(WriteAll(folder + QStringLiteral("/Order.doc/letter.txt"), "mine"));
    } else if (plant == QLatin1String("running host")) {
        // The host as it was left by "View As Web Page" unchecked: running,
        // showing nothing, with no way to end it but this.
        const QString statePath =
            home.filePath(QStringLiteral(".config/Quorval Software/ActiveDesktop.json"));
        // The slide show is marked off in the saved state, and then the installed host is started
        // by hand.
        CActiveDesktopState state = CActiveDesktopState::Load(statePath);
        state.bActiveDesktop = false;
        QVERIFY(state.Save(statePath));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(folder + QStringLiteral("/DeskHost"), QStringList());
        QVERIFY(host.waitForStarted(10000));
        // The socket appearing in home, within a minute, shows that the host is up.
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(home.filePath(QStringLiteral("Glimmerbox-DeskHost-98.sock"))), 60000);
    }

    // All that is to go is there to begin with.
    for (const QString& path : gone)
        QVERIFY2(QFileInfo::exists(home.filePath(path)), qPrintable(path));

    // Only an argument that is exactly F becomes the absolute install folder.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^F$")), folder);
    const int code = RunSetup(env, QStringList{QStringLiteral("--uninstall")} + arguments, said);
    // On a wrong exit code, the failure message is what setup printed.
    QVERIFY2(code == exitCode, qPrintable(said));
    if (plant == QLatin1String("running host")) {
        QVERIFY2(said.contains("Ended the desktop host"), qPrintable(said));
        // The host must end within 30 seconds, with exit code 0.
        QVERIFY(host.waitForFinished(30000));
        QCOMPARE(host.exitCode(), 0);
    }
    for (const QString& path : kept)
        QVERIFY2(QFileInfo::exists(home.filePath(path)), qPrintable(path + " is gone\n" + said));
    for (const QString& path : gone)
        QVERIFY2(IsGone(home.filePath(path)), qPrintable(path + " is still there\n" + said));
    // Every path it removed or kept is named.
    for (const QString& path : gone)
        QVERIFY2(said.contains("Removed " + home.filePath(path) + '\n'),
                 qPrintable(path + " is not reported\n" + said));
    // The photo is unchanged, even in the rows where a link pointed at it.
    QCOMPARE(ReadAll(photo), QByteArray("\xFF\xD8 a photo"));
}

void tst_Uninstall::desktopWallpaperPutBack_data()
{
    // Whether the keeper changed the wallpaper, whether that desktop runs now, and the expected
    // outcomes: setting put back, record kept.
    QTest::addColumn<bool>("changedByUs");
    QTest::addColumn<bool>("desktopRuns");
    QTest::addColumn<bool>("putBack");
    QTest::addColumn<bool>("recordStays");
    QTest::newRow("changed, its desktop runs") << true << true << true << false;
    QTest::newRow("changed, another desktop runs") << true << false << false << true;
    QTest::newRow("never changed") << false << true << false << false;
}

// What the slide show changed on a desktop that draws its own wallpaper is
// put back, and the record of it goes with the rest; a record for a desktop
// that does not run now stays for an uninstall there.
void tst_Uninstall::desktopWallpaperPutBack()
{
    QFETCH(bool, changedByUs);
    QFETCH(bool, desktopRuns);
    QFETCH(bool, putBack);
    QFETCH(bool, recordStays);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The setting as it was before; applying a green choice through CWallpaperKeeper writes the
    // record file and changes the setting.
    const QJsonObject before{{QStringLiteral("color"), QStringLiteral("#102030")}};
    CFakeDesktopWallpaper wallpaper;
    wallpaper.value = before;
    const QString record = home.filePath(QStringLiteral("DesktopWallpaper.json"));
    if (changedByUs) {
        CWallpaperChoice ours;
        ours.color = QColor(0, 128, 0);
        QString error;
        QVERIFY2(CWallpaperKeeper(&wallpaper, record).Apply(ours, &error), qPrintable(error));
        QVERIFY(wallpaper.value != before);
    }
    // What the setting holds now: the green choice, or `before` when it was never changed.
    const QJsonObject applied = wallpaper.value;

    // All places are set inside the temporary home.
    setup::CUninstall::Places places;
    places.installFolder = home.filePath(QStringLiteral("install"));
    QVERIFY(QDir().mkpath(places.installFolder));
    places.wallpaperState = record;
    places.stateFile = home.filePath(QStringLiteral("ActiveDesktop.json"));
    places.hostSocket = home.filePath(QStringLiteral("host.sock"));
    places.hostLock = home.filePath(QStringLiteral("host.lock"));
    CFakeDesktopShell shell;
    QString said;
    QTextStream out(&said);
    const int exitCode =
        setup::CUninstall(shell, places, out, desktopRuns ? &wallpaper : nullptr).Run(false);
    out.flush();
    QVERIFY2(exitCode == 0, qPrintable(said));
    QCOMPARE(wallpaper.value, putBack ? before : applied);
    QCOMPARE(said.contains(QLatin1String("Put back the desktop's wallpaper")), putBack);
    // The record goes when the setting was put back or never changed, and stays, reported as Kept,
    // only when its desktop is not running.
    QCOMPARE(QFileInfo::exists(record), recordStays);
    QCOMPARE(said.contains(QLatin1String("Kept ") + record), recordStays);
}

QTEST_GUILESS_MAIN(tst_Uninstall)
#include "tst_Uninstall.moc"
