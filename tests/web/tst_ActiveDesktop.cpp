/*
 * Tests CActiveDesktop's saved state and the desktop host launcher on the real file system, each
 * test in its own QTemporaryDir. The state tests save through ApplyChanges, reload the JSON file
 * and check that damaged files read back as defaults. applyChanges crosses the apply flags with a
 * working or failing launcher and a writable or unwritable path. The launcher tests use small
 * shell scripts as hosts and a QLockFile that stands for a running host. The autostart test checks
 * the entry's text and compares inode numbers to tell whether the file was replaced.
 */
#include "tests/web/tst_ActiveDesktop.h"

#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "tests/web/WebFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Truncates any existing file, and is true only when every byte was written.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Returns 0 when stat fails, so 0 never names a real file here.
ino_t FileId(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Restores an environment variable when the test ends.
class CEnvGuard
{
public:
    // Only the name pointer is kept, so the name must outlive the guard, as a string literal does.
    explicit CEnvGuard(const char* name) : m_name(name), m_value(qgetenv(name)) {}
    ~CEnvGuard() { qputenv(m_name, m_value); }

private:
    const char* m_name;
    QByteArray m_value;
};

} // namespace

void TestActiveDesktop::stateRoundTrip()
{
    QTemporaryDir dir;
    // The folder does not exist yet: saving creates it.
    const QString path = dir.path() + QStringLiteral("/Quorval Software/ActiveDesktop.json");
    // The page path holds quotes and a newline, so the round trip also shows they survive the
    // state file.
    const QString page = dir.path() + QStringLiteral("/my \"pages\"/Dsk\nMain.htm");
    {
        CActiveDesktop desktop(path, std::make_unique<CFakeDeskHostLauncher>());
        QCOMPARE(desktop.SetWallpaper(page), AdResult::Ok);
        COMPONENTSOPT options;
        QCOMPARE(desktop.GetDesktopItemOptions(options), AdResult::Ok);
        QCOMPARE(options.fActiveDesktop, 0);
        QCOMPARE(options.fEnableComponents, 1);
        options.fActiveDesktop = 1;
        options.fEnableComponents = 0;
        QCOMPARE(desktop.SetDesktopItemOptions(options), AdResult::Ok);
        // Nothing reaches the file before ApplyChanges.
        QVERIFY(!QFile::exists(path));
        // The block ends here, so `desktop` is destroyed and the reload below sees only what
        // reached the file.
        QCOMPARE(desktop.ApplyChanges(AD_APPLY_SAVE), AdResult::Ok);
    }
    CActiveDesktop again(path, std::make_unique<CFakeDeskHostLauncher>());
    QString wallpaper;
    QCOMPARE(again.GetWallpaper(wallpaper), AdResult::Ok);
    QCOMPARE(wallpaper, page);
    COMPONENTSOPT options;
    QCOMPARE(again.GetDesktopItemOptions(options), AdResult::Ok);
    QCOMPARE(options.fActiveDesktop, 1);
    QCOMPARE(options.fEnableComponents, 0);
    // No temporary file is left beside the state.
    QCOMPARE(QDir(dir.path() + QStringLiteral("/Quorval Software")).entryList(QDir::Files),
             QStringList{QStringLiteral("ActiveDesktop.json")});
}

void TestActiveDesktop::damagedStateFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not json") << QByteArray("activeDesktop=true\nwallpaper=/a.htm\n");
    QTest::newRow("cut short") << QByteArray("{\"activeDesktop\": true, \"enableComp");
    QTest::newRow("array") << QByteArray("[true, true, \"/a.htm\"]");
    QTest::newRow("flag as text") << QByteArray(
        "{\"activeDesktop\": \"yes\", \"enableComponents\": true, "
        "\"wallpaper\": \"/a.htm\"}");
    QTest::newRow("wallpaper as number")
        << QByteArray("{\"activeDesktop\": true, \"enableComponents\": true, \"wallpaper\": 7}");
    QTest::newRow("wallpaper missing")
        << QByteArray("{\"activeDesktop\": true, \"enableComponents\": true}");
    // The explicit length keeps the leading zero byte, which would otherwise end the literal at
    // once.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"activeDesktop\": true}", 24);
    // Valid JSON padded with kMaxFileSize spaces, so the file is over the limit and only its size
    // can reject it.
    QTest::newRow("oversized") << (QByteArray("{\"activeDesktop\": true, \"enableComponents\": "
                                              "true, \"wallpaper\": \"/a.htm\"}") +
                                   QByteArray(CActiveDesktopState::kMaxFileSize, ' '));
}

void TestActiveDesktop::damagedStateFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/ActiveDesktop.json");
    QVERIFY(WriteFile(path, content));

    const CActiveDesktopState state = CActiveDesktopState::Load(path);
    QCOMPARE(state.bActiveDesktop, false);
    QCOMPARE(state.strWallpaper, QString());

    CActiveDesktop desktop(path, std::make_unique<CFakeDeskHostLauncher>());
    COMPONENTSOPT options;
    // The field starts non-zero, so reading 0 proves Get overwrote it from the defaults.
    options.fActiveDesktop = 7;
    QCOMPARE(desktop.GetDesktopItemOptions(options), AdResult::Ok);
    QCOMPARE(options.fActiveDesktop, 0);
    QString wallpaper = QStringLiteral("unchanged");
    QCOMPARE(desktop.GetWallpaper(wallpaper), AdResult::Ok);
    QCOMPARE(wallpaper, QString());
}

void TestActiveDesktop::optionsSizeChecked()
{
    QTemporaryDir dir;
    CActiveDesktop desktop(dir.path() + QStringLiteral("/state.json"),
                           std::make_unique<CFakeDeskHostLauncher>());
    // Set and Get both reject each of these dwSize values. Get then leaves the struct untouched,
    // as fActiveDesktop staying 5 shows.
    for (const quint32 size : {0u, 8u, 16u}) {
        COMPONENTSOPT options;
        options.dwSize = size;
        options.fActiveDesktop = 1;
        QCOMPARE(desktop.SetDesktopItemOptions(options), AdResult::InvalidArgument);
        options.fActiveDesktop = 5;
        QCOMPARE(desktop.GetDesktopItemOptions(options), AdResult::InvalidArgument);
        QCOMPARE(options.fActiveDesktop, 5);
    }
    // The rejected Set calls left nothing pending.
    QCOMPARE(desktop.PendingState().bActiveDesktop, false);
}

void TestActiveDesktop::applyChanges_data()
{
    // Each row gives the active-desktop switch, the apply flags, the launcher's result and whether
    // the path is writable. It then gives the expected result, host starts and whether the file
    // exists afterwards.
    QTest::addColumn<bool>("on");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<bool>("launcherWorks");
    QTest::addColumn<bool>("stateWritable");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("starts");
    QTest::addColumn<bool>("saved");

    const int ok = int(AdResult::Ok);
    const int failed = int(AdResult::Failed);
    const int invalid = int(AdResult::InvalidArgument);
    QTest::newRow("all, on") << true << AD_APPLY_ALL << true << true << ok << 1 << true;
    // With the active desktop off, applying everything saves but never asks for the host.
    QTest::newRow("all, off: no host needed")
        << false << AD_APPLY_ALL << true << true << ok << 0 << true;
    QTest::newRow("save only") << true << AD_APPLY_SAVE << true << true << ok << 0 << true;
    // Refresh alone asks for the host and writes no file.
    QTest::newRow("refresh only") << true << AD_APPLY_REFRESH << true << true << ok << 1 << false;
    // A host that fails to start still leaves the state saved, yet the call fails.
    QTest::newRow("host cannot start")
        << true << AD_APPLY_ALL << false << true << failed << 1 << true;
    // When saving fails, the host is not asked for.
    QTest::newRow("state cannot be written")
        << true << AD_APPLY_ALL << true << false << failed << 0 << false;
    // One unknown bit rejects the whole call, so nothing is saved or started.
    QTest::newRow("unknown flag") << true << quint32(AD_APPLY_ALL | 0x10) << true << true << invalid
                                  << 0 << false;
}

void TestActiveDesktop::applyChanges()
{
    QFETCH(bool, on);
    QFETCH(quint32, flags);
    QFETCH(bool, launcherWorks);
    QFETCH(bool, stateWritable);
    QFETCH(int, result);
    QFETCH(int, starts);
    QFETCH(bool, saved);

    QTemporaryDir dir;
    // A state file below a plain file cannot be written.
    QVERIFY(WriteFile(dir.path() + QStringLiteral("/plain"), "x"));
    // The second path's folder would have to be made where the plain file is, so saving there
    // fails.
    const QString path = dir.path() + (stateWritable ? QStringLiteral("/state.json")
                                                     : QStringLiteral("/plain/state.json"));
    auto launcher = std::make_unique<CFakeDeskHostLauncher>();
    launcher->result = launcherWorks;
    CFakeDeskHostLauncher* counter = launcher.get();
    CActiveDesktop desktop(path, std::move(launcher));
    QCOMPARE(desktop.SetWallpaper(dir.path() + QStringLiteral("/DskMain.htm")), AdResult::Ok);
    COMPONENTSOPT options;
    options.fActiveDesktop = on ? 1 : 0;
    options.fEnableComponents = 1;
    QCOMPARE(desktop.SetDesktopItemOptions(options), AdResult::Ok);

    QString error;
    QCOMPARE(int(desktop.ApplyChanges(flags, &error)), result);
    // The error text is filled exactly when the call does not return Ok.
    QCOMPARE(error.isEmpty(), result == int(AdResult::Ok));
    QCOMPARE(counter->starts, starts);
    QCOMPARE(QFile::exists(path), saved);
    if (saved) {
        const CActiveDesktopState state = CActiveDesktopState::Load(path);
        QCOMPARE(state.bActiveDesktop, on);
        QCOMPARE(state.strWallpaper, dir.path() + QStringLiteral("/DskMain.htm"));
    }
}

void TestActiveDesktop::stateSaveReason_data()
{
    QTest::addColumn<QString>("state");        // below the temporary folder
    QTest::addColumn<QStringList>("mentions"); // "@DIR@" is the temporary folder

    QTest::newRow("folder cannot be made below a plain file")
        << QStringLiteral("plain/state.json")
        << QStringList{QStringLiteral("@DIR@/plain"), QStringLiteral("cannot be made")};
    QTest::newRow("state path is a folder")
        << QStringLiteral("state.json")
        << QStringList{QStringLiteral("@DIR@/state.json"), QStringLiteral("not a regular file")};
}

void TestActiveDesktop::stateSaveReason()
{
    QFETCH(QString, state);
    QFETCH(QStringList, mentions);

    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.path() + QStringLiteral("/plain"), "x"));
    // This folder takes the state file's name for the second row, while the first row points below
    // the plain file.
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/state.json")));
    CActiveDesktop desktop(dir.path() + QLatin1Char('/') + state,
                           std::make_unique<CFakeDeskHostLauncher>());

    QString error;
    QCOMPARE(desktop.ApplyChanges(AD_APPLY_SAVE, &error), AdResult::Failed);
    // Each mention is a copy, so replacing @DIR@ leaves the list as it is.
    for (QString mention : mentions) {
        mention.replace(QStringLiteral("@DIR@"), dir.path());
        QVERIFY2(error.contains(mention), qPrintable(error + " lacks " + mention));
    }
    // The folder in the state file's place is left as it was.
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/state.json")).isDir());
}

void TestActiveDesktop::relativeWallpaperStoredAbsolute()
{
    QTemporaryDir dir;
    CActiveDesktop desktop(dir.path() + QStringLiteral("/state.json"),
                           std::make_unique<CFakeDeskHostLauncher>());
    // A relative path is made absolute against the current folder.
    QCOMPARE(desktop.SetWallpaper(QStringLiteral("pages/DskMain.htm")), AdResult::Ok);
    QString wallpaper;
    desktop.GetWallpaper(wallpaper);
    QCOMPARE(wallpaper, QDir::current().absoluteFilePath(QStringLiteral("pages/DskMain.htm")));
    // An empty path clears the wallpaper.
    QCOMPARE(desktop.SetWallpaper(QString()), AdResult::Ok);
    desktop.GetWallpaper(wallpaper);
    QCOMPARE(wallpaper, QString());
    // The explicit length keeps the embedded NUL character, and such a path is rejected.
    QCOMPARE(desktop.SetWallpaper(QString::fromUtf8("/a\0b.htm", 8)), AdResult::InvalidArgument);
}

void TestActiveDesktop::creationNeedsHost()
{
    QTemporaryDir dir;
    // The guards put both variables back when the test returns, even after a failed check.
    CEnvGuard path("PATH");
    CEnvGuard config("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
    const QString programs = dir.path() + QStringLiteral("/prog/");
    const QString elsewhere = dir.path() + QStringLiteral("/bin/");
    QVERIFY(QDir().mkpath(programs));
    QVERIFY(QDir().mkpath(elsewhere));
    // PATH names only the empty bin folder, so at first no DeskHost can be found anywhere.
    qputenv("PATH", QFile::encodeName(elsewhere));

    QVERIFY(CreateActiveDesktop(programs) == nullptr);

    // A file of that name that cannot run is no host either.
    QVERIFY(WriteFile(programs + QStringLiteral("DeskHost"), "#!/bin/sh\n"));
    QVERIFY(CreateActiveDesktop(programs) == nullptr);

    // Once the owner may run it, the same file counts as a host.
    QVERIFY(QFile::setPermissions(programs + QStringLiteral("DeskHost"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The program folder is searched first.
    QCOMPARE(CDeskHostLauncher::FindHost(programs), programs + QStringLiteral("DeskHost"));
    QVERIFY(CreateActiveDesktop(programs) != nullptr);

    // Installed elsewhere on the search path.
    QVERIFY(QFile::rename(programs + QStringLiteral("DeskHost"),
                          elsewhere + QStringLiteral("DeskHost")));
    // After the move, the host is found through PATH.
    QCOMPARE(CDeskHostLauncher::FindHost(programs), elsewhere + QStringLiteral("DeskHost"));
    QVERIFY(CreateActiveDesktop(programs) != nullptr);
}

void TestActiveDesktop::launcherSeesRunningHost()
{
    QTemporaryDir dir;
    const QString lockPath = dir.path() + QStringLiteral("/host.lock");
    const QString marker = dir.path() + QStringLiteral("/started");
    const QString host = dir.path() + QStringLiteral("/host.sh");
    // The script leaves a "started" file beside itself, which shows that it ran.
    QVERIFY(WriteFile(host, "#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n"));
    QVERIFY(QFile::setPermissions(host, QFile::ReadOwner | QFile::ExeOwner));

    CDeskHostLauncher launcher(host, lockPath);
    {
        // A host holds the lock: nothing is started.
        QLockFile running(lockPath);
        // A timeout of 0 takes the lock without waiting.
        QVERIFY(running.tryLock(0));
        QVERIFY(launcher.IsRunning());
        // EnsureRunning succeeds while the lock is held, and the missing marker below shows
        // nothing was started.
        QVERIFY(launcher.EnsureRunning());
    }
    // The QLockFile was destroyed at the end of the block, which freed the lock.
    QVERIFY(!launcher.IsRunning());
    QVERIFY(!QFile::exists(marker));
    QVERIFY(launcher.EnsureRunning());
    // The script runs on its own, so the marker is polled for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);

    CDeskHostLauncher missing(dir.path() + QStringLiteral("/no such host"), lockPath);
    // With the lock free and no program at that path, starting fails.
    QVERIFY(!missing.EnsureRunning());
}

void TestActiveDesktop::launchedHostInheritsNoDescriptor()
{
    // The wizard's web engine keeps its helper processes' sockets open
    // without close-on-exec; a host that inherited them would keep those
    // helpers alive after the wizard ends.
    QTemporaryDir dir;
    const QString host = dir.path() + QStringLiteral("/host.sh");
    // The list is written to a temporary name and then renamed, so the test never reads it
    // half-written.
    QVERIFY(WriteFile(host, "#!/bin/sh\nls /proc/$$/fd > \"$(dirname \"$0\")/fds.tmp\"\n"
                            "mv \"$(dirname \"$0\")/fds.tmp\" \"$(dirname \"$0\")/fds\"\n"));
    QVERIFY(QFile::setPermissions(host, QFile::ReadOwner | QFile::ExeOwner));
    int ends[2];
    // The pipe's descriptors are made without close-on-exec, like the engine helpers' sockets.
    QCOMPARE(::pipe(ends), 0);

    CDeskHostLauncher launcher(host, dir.path() + QStringLiteral("/host.lock"));
    const bool started = launcher.EnsureRunning();
    const QString listed = dir.path() + QStringLiteral("/fds");
    // Stops waiting at once when the start failed, so the failure is reported by the check below.
    QTRY_VERIFY_WITH_TIMEOUT(!started || QFile::exists(listed), 10000);
    ::close(ends[0]);
    ::close(ends[1]);
    QVERIFY(started);

    QFile list(listed);
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QList<QByteArray> fds = list.readAll().split('\n');
    QVERIFY2(!fds.contains(QByteArray::number(ends[0])) &&
                 !fds.contains(QByteArray::number(ends[1])),
             qPrintable(QStringLiteral("the host got the pipe %1/%2: %3")
                            .arg(ends[0])
                            .arg(ends[1])
                            .arg(QString::fromLatin1(fds.join(' ')))));
}

void TestActiveDesktop::autostartEntry()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/autostart/DeskHost.desktop");
    // The host path holds a space, which the Exec line must quote.
    QVERIFY(CAutostartEntry::Write(path, QStringLiteral("/home/a b/DeskHost")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nType=Application\n"));
    QVERIFY(text.contains("\nExec=\"/home/a b/DeskHost\"\n"));
    // After the host is removed, a login must run nothing.
    QVERIFY(text.contains("\nTryExec=/home/a b/DeskHost\n"));
    // A backslash is doubled in TryExec.
    QVERIFY(CAutostartEntry::Content(QStringLiteral("/opt/a\\b/DeskHost"))
                .contains("\nTryExec=/opt/a\\\\b/DeskHost\n"));

    // Written once: a second call leaves the file alone (a rewrite would
    // rename a new file over it).
    const ino_t written = FileId(path);
    QVERIFY(written != 0);
    // The same host path leaves the file's inode unchanged, while a different one yields a new
    // file.
    QVERIFY(CAutostartEntry::Write(path, QStringLiteral("/home/a b/DeskHost")));
    QCOMPARE(FileId(path), written);
    QVERIFY(CAutostartEntry::Write(path, QStringLiteral("/opt/DeskHost")));
    QVERIFY(FileId(path) != written);

    // A path desktops cannot start a program from writes nothing.
    const QString other = dir.path() + QStringLiteral("/autostart/Other.desktop");
    // A path holding '%' is refused and nothing is written.
    QVERIFY(!CAutostartEntry::Write(other, QStringLiteral("/100%/DeskHost")));
    QVERIFY(!QFile::exists(other));
}
