// The real desktop host, ended by `DeskHost --quit` from another process of
// the same session.
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "tests/support/TestSession.h"

#include <QFileInfo>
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

// Runs `DeskHost --quit`; its exit code, and what it said in `said`.
int RunQuit(const QProcessEnvironment& env, QString& said)
{
    QProcess quit;
    quit.setProcessEnvironment(env);
    quit.start(QStringLiteral(GB_DESKHOST), {QStringLiteral("--quit")});
    if (!quit.waitForFinished(60000))
        return -1;
    said = QString::fromUtf8(quit.readAllStandardOutput());
    return quit.exitStatus() == QProcess::NormalExit ? quit.exitCode() : -1;
}
} // namespace

class tst_DeskHostQuit : public QObject
{
    Q_OBJECT

private slots:
    void quitEndsTheRunningHost();
};

void tst_DeskHostQuit::quitEndsTheRunningHost()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QProcessEnvironment env = HostSession(home);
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
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(QStringLiteral(GB_DESKHOST), QStringList());
    QVERIFY(host.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 60000);
    QVERIFY(CDeskHostLauncher(QString(), lock).IsRunning());

    QCOMPARE(RunQuit(env, said), 0);
    QVERIFY2(said.contains("the desktop host has ended"), qPrintable(said));
    // By the time --quit returns the desktop is free; the process ends cleanly.
    QVERIFY(!CDeskHostLauncher(QString(), lock).IsRunning());
    QVERIFY(host.waitForFinished(30000));
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(socket));

    // And once more, with the host gone.
    QCOMPARE(RunQuit(env, said), 0);
    QVERIFY2(said.contains("no desktop host was running"), qPrintable(said));
}

QTEST_GUILESS_MAIN(tst_DeskHostQuit)
#include "tst_DeskHostQuit.moc"
