// The real desktop host, ended by `DeskHost --quit` from another process of
// the same session.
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

// Turns the slide show on with a page of its own, in the state the host reads.
bool WriteShownPage(const QTemporaryDir& home)
{
    QFile page(home.filePath(QStringLiteral("desk.htm")));
    QFile state(home.filePath(QStringLiteral(".config/Quorval Software/ActiveDesktop.json")));
    const QJsonObject on{{QStringLiteral("activeDesktop"), true},
                         {QStringLiteral("enableComponents"), true},
                         {QStringLiteral("wallpaper"), page.fileName()}};
    return QDir().mkpath(QFileInfo(state).path()) && page.open(QIODevice::WriteOnly) &&
           page.write("<html><body bgcolor=\"#336699\"><p>Desk</p></body></html>") > 0 &&
           state.open(QIODevice::WriteOnly) && state.write(QJsonDocument(on).toJson()) > 0;
}
} // namespace

class tst_DeskHostQuit : public QObject
{
    Q_OBJECT

private slots:
    void quitEndsTheRunningHost_data();
    void quitEndsTheRunningHost();
};

void tst_DeskHostQuit::quitEndsTheRunningHost_data()
{
    QTest::addColumn<bool>("showsPage");
    QTest::newRow("slide show off") << false;
    // Shown on an offscreen display whose X server cannot be reached.
    QTest::newRow("a page shown") << true;
}

void tst_DeskHostQuit::quitEndsTheRunningHost()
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

QTEST_GUILESS_MAIN(tst_DeskHostQuit)
#include "tst_DeskHostQuit.moc"
