// The real desktop host's commands from another process of the same session:
// `DeskHost --quit` ends it, `--on` and `--off` switch the slide show as the
// menu does, and none of them starts a second host.
#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "tests/support/TestSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A session of its own, with the display name the lock and the socket are
// named after.
QProcessEnvironment HostSession(const QTemporaryDir& home)
{
    QProcessEnvironment env = SessionIn(home);
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs `DeskHost command` to its end; its exit code, and what it said in
// `said`.
int Run(const QProcessEnvironment& env, const QString& command, QString& said)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(GB_DESKHOST), {command});
    if (!process.waitForFinished(60000))
        return -1;
    said = QString::fromUtf8(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int RunQuit(const QProcessEnvironment& env, QString& said)
{
    return Run(env, QStringLiteral("--quit"), said);
}

QString StatePath(const QTemporaryDir& home)
{
    return home.filePath(QStringLiteral(".config/Quorval Software/ActiveDesktop.json"));
}

// Turns the slide show on with a page of its own, in the state the host reads.
bool WriteShownPage(const QTemporaryDir& home)
{
    QFile page(home.filePath(QStringLiteral("desk.htm")));
    QFile state(StatePath(home));
    const QJsonObject on{{QStringLiteral("activeDesktop"), true},
                         {QStringLiteral("enableComponents"), true},
                         {QStringLiteral("wallpaper"), page.fileName()}};
    return QDir().mkpath(QFileInfo(state).path()) && page.open(QIODevice::WriteOnly) &&
           page.write("<html><body bgcolor=\"#336699\"><p>Desk</p></body></html>") > 0 &&
           state.open(QIODevice::WriteOnly) && state.write(QJsonDocument(on).toJson()) > 0;
}
} // namespace

class tst_DeskHostCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void quitEndsTheRunningHost_data();
    void quitEndsTheRunningHost();
    void onAndOffSwitchTheSlideShow();
    void commandsGoAlone();
};

void tst_DeskHostCommandLine::quitEndsTheRunningHost_data()
{
    QTest::addColumn<bool>("showsPage");
    QTest::newRow("slide show off") << false;
    // Shown on an offscreen display whose X server cannot be reached.
    QTest::newRow("a page shown") << true;
}

void tst_DeskHostCommandLine::quitEndsTheRunningHost()
{
    QFETCH(bool, showsPage);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = HostSession(home);
    if (showsPage)
        QVERIFY(WriteShownPage(home));
    const QString lock = home.filePath(QStringLiteral("Glimmerbox-DeskHost-97.lock"));
    const QString socket = home.filePath(QStringLiteral("Glimmerbox-DeskHost-97.sock"));

    // With no host, --quit says so, succeeds and starts none.
    QString said;
    QCOMPARE(RunQuit(env, said), 0);
    QVERIFY2(said.contains("no desktop host was running"), qPrintable(said));
    QVERIFY(!QFileInfo::exists(lock));
    QVERIFY(!QFileInfo::exists(socket));

    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(GB_DESKHOST), QStringList());
    QVERIFY(host.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
    QByteArray journal;
    if (showsPage) {
        QTRY_VERIFY_WITH_TIMEOUT(
            (journal += host.readAllStandardError()).contains("Showing the wallpaper page"), 60000);
    }
    QVERIFY(CDeskHostLauncher(QString(), lock).IsRunning());

    QCOMPARE(RunQuit(env, said), 0);
    QVERIFY2(said.contains("the desktop host has ended"), qPrintable(said));
    // By the time --quit returns the desktop is free; the process ends cleanly.
    QVERIFY(!CDeskHostLauncher(QString(), lock).IsRunning());
    QVERIFY(host.waitForFinished(30000));
    journal += host.readAllStandardError();
    QVERIFY2(host.exitStatus() == QProcess::NormalExit, journal.constData());
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(socket));

    // And once more, with the host gone.
    QCOMPARE(RunQuit(env, said), 0);
    QVERIFY2(said.contains("no desktop host was running"), qPrintable(said));
}

void tst_DeskHostCommandLine::onAndOffSwitchTheSlideShow()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = HostSession(home);
    const QString lock = home.filePath(QStringLiteral("Glimmerbox-DeskHost-97.lock"));
    const QString socket = home.filePath(QStringLiteral("Glimmerbox-DeskHost-97.sock"));
    QVERIFY(WriteShownPage(home));
    const QString page = CActiveDesktopState::Load(StatePath(home)).strWallpaper;

    // Off with no host: the state says so, the page stays, no host starts.
    QString said;
    QCOMPARE(Run(env, QStringLiteral("--off"), said), 0);
    QVERIFY2(said.contains("the slide show is off"), qPrintable(said));
    CActiveDesktopState state = CActiveDesktopState::Load(StatePath(home));
    QVERIFY(!state.bActiveDesktop);
    QCOMPARE(state.strWallpaper, page);
    QVERIFY(!CDeskHostLauncher(QString(), lock).IsRunning());

    // On with no host: this process becomes the host.
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(GB_DESKHOST), {QStringLiteral("--on")});
    QVERIFY(host.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
    QVERIFY(CActiveDesktopState::Load(StatePath(home)).bActiveDesktop);
    QByteArray journal;
    QTRY_VERIFY_WITH_TIMEOUT(
        (journal += host.readAllStandardError()).contains("Showing the wallpaper page"), 60000);

    // Off and on again with the host running: each ends at once, and the
    // host follows the state.
    QCOMPARE(Run(env, QStringLiteral("--off"), said), 0);
    QVERIFY(!CActiveDesktopState::Load(StatePath(home)).bActiveDesktop);
    QCOMPARE(Run(env, QStringLiteral("--on"), said), 0);
    QVERIFY2(said.contains("the slide show is on"), qPrintable(said));
    QTRY_VERIFY_WITH_TIMEOUT(
        (journal += host.readAllStandardError()).count("Showing the wallpaper page") >= 2, 60000);
    QCOMPARE(host.state(), QProcess::Running);

    QCOMPARE(RunQuit(env, said), 0);
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitCode(), 0);
}

void tst_DeskHostCommandLine::commandsGoAlone()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = HostSession(home);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(GB_DESKHOST), {QStringLiteral("--on"), QStringLiteral("--off")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(!QFileInfo::exists(StatePath(home)));
}

QTEST_GUILESS_MAIN(tst_DeskHostCommandLine)
#include "tst_DeskHostCommandLine.moc"
