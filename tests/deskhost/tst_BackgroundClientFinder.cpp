/*
 * Tests CBackgroundClientFinder, which searches a folder laid out like /proc for a process owned
 * by a given user whose comm names a known wallpaper program and whose Wayland socket is this
 * session's. It also tests its static SocketPath, which builds a socket path from a display name
 * and a runtime folder. WriteProc writes a folder for each fake process, and each case builds a
 * finder from that folder, a uid and kSocket, then calls Find, which returns a name and pid or
 * nothing. The rows cover exact name matches, environments that cannot be read, sockets of another
 * session, other users, and which pid wins when several processes match.
 */
#include "deskhost/CBackgroundClientFinder.h"

#include <QtTest>

#include <unistd.h>

namespace {

// A process of the fixture: its folder's name, the name in its comm file
// and its environment; without `environ` its environment cannot be read.
struct FakeProcess
{
    // The pid becomes the name of the process's folder.
    qint64 pid = 0;
    QString comm;
    // nullopt writes no environ file at all, while an empty list writes an empty one.
    std::optional<QStringList> environ;
};

// This session's socket and a client's environment in it.
const QString kRuntime = QStringLiteral("/run/user/1000");
// The runtime folder joined with the display name from kOurSession, which is exactly what
// SocketPath builds in the first socket row.
const QString kSocket = QStringLiteral("/run/user/1000/wayland-1");
const QStringList kOurSession = {QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000"),
                                 QStringLiteral("WAYLAND_DISPLAY=wayland-1"),
                                 QStringLiteral("HOME=/home/user")};

// Lays out `processes` under `folder` as /proc does: a folder per process
// with its comm (the name and a new line) and its NUL-separated environ.
void WriteProc(const QString& folder, const QList<FakeProcess>& processes)
{
    for (const FakeProcess& process : processes) {
        const QString dir = folder + QLatin1Char('/') + QString::number(process.pid);
        QVERIFY(QDir().mkpath(dir));
        QFile comm(dir + QStringLiteral("/comm"));
        QVERIFY(comm.open(QIODevice::WriteOnly));
        // A newline follows the name, as in the kernel's comm file, so the finder must drop it for
        // "swaybg" to match.
        comm.write(process.comm.toLocal8Bit() + '\n');
        if (!process.environ.has_value())
            continue;
        QFile environ(dir + QStringLiteral("/environ"));
        QVERIFY(environ.open(QIODevice::WriteOnly));
        // Every entry, the last one included, ends in a NUL byte.
        for (const QString& entry : *process.environ)
            environ.write(entry.toLocal8Bit() + '\0');
    }
}

} // namespace

// Needed so that QList<FakeProcess> can be used as a QTest column type.
Q_DECLARE_METATYPE(QList<FakeProcess>)

// Which wallpaper program of this user's Wayland session, if any, already
// holds the background layer, found in a folder laid out like /proc.
class TestBackgroundClientFinder : public QObject
{
    Q_OBJECT
private slots:
    void findsTheSessionsWallpaperProgram_data();
    void findsTheSessionsWallpaperProgram();
    void passesOverOtherUsers();
    void findsTheSocketAsLibwaylandDoes_data();
    void findsTheSocketAsLibwaylandDoes();
};

void TestBackgroundClientFinder::findsTheSessionsWallpaperProgram_data()
{
    QTest::addColumn<QList<FakeProcess>>("processes");
    QTest::addColumn<QString>("name"); // empty: none found
    QTest::addColumn<qint64>("pid");

    const FakeProcess sway{300, QStringLiteral("sway"), kOurSession};
    const FakeProcess foot{310, QStringLiteral("foot"), kOurSession};
    // Same display name but another runtime folder, so its socket resolves to
    // /tmp/other/run/wayland-1 and not to kSocket.
    const QStringList otherSession = {QStringLiteral("XDG_RUNTIME_DIR=/tmp/other/run"),
                                      QStringLiteral("WAYLAND_DISPLAY=wayland-1")};

    QTest::newRow("none: only other programs")
        << QList<FakeProcess>{sway, foot} << QString() << qint64(0);
    QTest::newRow("swaybg of this session")
        << QList<FakeProcess>{sway, {305, QStringLiteral("swaybg"), kOurSession}, foot}
        << QStringLiteral("swaybg") << qint64(305);
    QTest::newRow("each known program")
        << QList<FakeProcess>{{401, QStringLiteral("wbg"), kOurSession}} << QStringLiteral("wbg")
        << qint64(401);
    // Only the daemon counts; the "swww" process itself is not one of the names that match.
    QTest::newRow("swww's daemon, not its client")
        << QList<FakeProcess>{{402, QStringLiteral("swww"), kOurSession},
                              {403, QStringLiteral("swww-daemon"), kOurSession}}
        << QStringLiteral("swww-daemon") << qint64(403);
    // Names must match exactly, not just share a beginning.
    QTest::newRow("a name that only begins like one")
        << QList<FakeProcess>{{404, QStringLiteral("swaybg-helper"), kOurSession}} << QString()
        << qint64(0);
    QTest::newRow("swaybg of another session of the same display name")
        << QList<FakeProcess>{sway, {305, QStringLiteral("swaybg"), otherSession}} << QString()
        << qint64(0);
    QTest::newRow("another session's passed over, this one's found")
        << QList<FakeProcess>{{305, QStringLiteral("swaybg"), otherSession},
                              {306, QStringLiteral("swaybg"), kOurSession}}
        << QStringLiteral("swaybg") << qint64(306);
    // A process whose session cannot be told, with no environ file or an empty one, still counts
    // as this session's.
    QTest::newRow("swaybg whose environment cannot be read is counted")
        << QList<FakeProcess>{sway, {305, QStringLiteral("swaybg"), std::nullopt}}
        << QStringLiteral("swaybg") << qint64(305);
    QTest::newRow("swaybg with an empty environment is counted")
        << QList<FakeProcess>{{305, QStringLiteral("swaybg"), QStringList()}}
        << QStringLiteral("swaybg") << qint64(305);
    // WAYLAND_DISPLAY given as a full path is compared as it stands, with no XDG_RUNTIME_DIR
    // needed.
    QTest::newRow("the socket given as a path")
        << QList<FakeProcess>{{305, QStringLiteral("hyprpaper"),
                               QStringList{QStringLiteral("WAYLAND_DISPLAY=") + kSocket}}}
        << QStringLiteral("hyprpaper") << qint64(305);
    // 999 wins over 1200 although it is listed second, so the answer does not depend on the order
    // of the folder listing.
    QTest::newRow("the lowest number of two, not the first listed")
        << QList<FakeProcess>{{1200, QStringLiteral("wpaperd"), kOurSession},
                              {999, QStringLiteral("mpvpaper"), kOurSession}}
        << QStringLiteral("mpvpaper") << qint64(999);
}

void TestBackgroundClientFinder::findsTheSessionsWallpaperProgram()
{
    QFETCH(QList<FakeProcess>, processes);
    QFETCH(QString, name);
    QFETCH(qint64, pid);

    QTemporaryDir proc;
    QVERIFY(proc.isValid());
    // The non-numeric folders "self" and "sys" must be skipped rather than read as processes.
    WriteProc(proc.path(), processes);
    // What /proc has besides the processes.
    QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("self")));
    QVERIFY(QDir(proc.path()).mkpath(QStringLiteral("sys")));

    const std::optional<BackgroundClient> found =
        CBackgroundClientFinder(proc.path(), getuid(), kSocket).Find();
    // An empty expected name means Find must return nothing.
    QCOMPARE(found.has_value(), !name.isEmpty());
    if (found.has_value()) {
        QCOMPARE(found->name, name);
        QCOMPARE(found->pid, pid);
    }
}

void TestBackgroundClientFinder::passesOverOtherUsers()
{
    QTemporaryDir proc;
    QVERIFY(proc.isValid());
    WriteProc(proc.path(), {{305, QStringLiteral("swaybg"), kOurSession}});

    // The fixture's folders are the test's user's: as another user's they
    // are some other user's processes.
    QVERIFY(CBackgroundClientFinder(proc.path(), getuid(), kSocket).Find().has_value());
    // getuid() + 1 is a different uid, and the same folders do not belong to it.
    QVERIFY(!CBackgroundClientFinder(proc.path(), getuid() + 1, kSocket).Find().has_value());
}

void TestBackgroundClientFinder::findsTheSocketAsLibwaylandDoes_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("runtimeDir");
    QTest::addColumn<QString>("socket");

    QTest::newRow("a name in the runtime folder")
        << QStringLiteral("wayland-1") << kRuntime << kSocket;
    // With no display name the socket is wayland-0 in the runtime folder.
    QTest::newRow("no name is wayland-0")
        << QString() << kRuntime << QStringLiteral("/run/user/1000/wayland-0");
    QTest::newRow("a path stands alone")
        << QStringLiteral("/tmp/x/wayland-5") << QString() << QStringLiteral("/tmp/x/wayland-5");
    // A relative name with no runtime folder gives an empty path.
    QTest::newRow("a name without a runtime folder is no socket")
        << QStringLiteral("wayland-1") << QString() << QString();
    // A slash at the end of the runtime folder does not lead to a doubled slash in the result.
    QTest::newRow("a runtime folder written with a slash at its end")
        << QStringLiteral("wayland-1") << QStringLiteral("/run/user/1000/") << kSocket;
}

void TestBackgroundClientFinder::findsTheSocketAsLibwaylandDoes()
{
    QFETCH(QString, display);
    QFETCH(QString, runtimeDir);
    QFETCH(QString, socket);
    QCOMPARE(CBackgroundClientFinder::SocketPath(display, runtimeDir), socket);
}

// The finder needs no application object, so none is created.
QTEST_APPLESS_MAIN(TestBackgroundClientFinder)
#include "tst_BackgroundClientFinder.moc"
