// The host's command listener without a host: commands from clients of the
// socket reach their actions, and nothing else does.
#include "deskhost/CHostCommandListener.h"
#include "platform/activedesktop/HostCommands.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A client connected to `path`, or nullptr.
std::unique_ptr<QLocalSocket> Connect(const QString& path)
{
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(path);
    if (!client->waitForConnected(5000))
        return nullptr;
    return client;
}

// The reply lines `client` has had, waiting for `count` of them; fewer when
// the listener dropped the client first. The listener shares this thread, so
// the wait runs the event loop.
QList<QByteArray> Replies(QLocalSocket& client, int count)
{
    QList<QByteArray> replies;
    QSignalSpy more(&client, &QLocalSocket::readyRead);
    while (replies.size() < count) {
        if (client.canReadLine()) {
            replies.append(client.readLine().trimmed());
            continue;
        }
        if (client.state() != QLocalSocket::ConnectedState || !more.wait(5000))
            break;
    }
    return replies;
}
} // namespace

class tst_HostCommandListener : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linesReachTheirActions_data();
    void linesReachTheirActions();
    void overlongLineDropsItsClient_data();
    void overlongLineDropsItsClient();
    void clientsAreServedSideBySide();
    void takesOverALeftSocket();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CHostCommandListener> m_listener;
    QString m_strSocket;
    int m_nQuits = 0;
};

void tst_HostCommandListener::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_strSocket = m_folder->filePath(QStringLiteral("host.sock"));
    m_nQuits = 0;
    m_listener = std::make_unique<CHostCommandListener>();
    m_listener->SetAction(kHostQuitCommand, [this] { ++m_nQuits; });
    QString error;
    QVERIFY2(m_listener->Listen(m_strSocket, &error), qPrintable(error));
}

void tst_HostCommandListener::cleanup()
{
    m_listener.reset();
    m_folder.reset();
}

void tst_HostCommandListener::linesReachTheirActions_data()
{
    // What the client writes, write by write, and the replies.
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArrayList>("replies");
    QTest::addColumn<int>("quits");
    QTest::newRow("quit") << QByteArrayList{"quit\n"} << QByteArrayList{"ok"} << 1;
    QTest::newRow("quit with CR LF") << QByteArrayList{"quit\r\n"} << QByteArrayList{"ok"} << 1;
    QTest::newRow("two lines at once")
        << QByteArrayList{"quit\nquit\n"} << QByteArrayList{"ok", "ok"} << 2;
    QTest::newRow("garbage") << QByteArrayList{"rm -rf ~\n"} << QByteArrayList{"unknown"} << 0;
    QTest::newRow("another case") << QByteArrayList{"QUIT\n"} << QByteArrayList{"unknown"} << 0;
    QTest::newRow("quit and more")
        << QByteArrayList{"quit now\n"} << QByteArrayList{"unknown"} << 0;
    QTest::newRow("binary") << QByteArrayList{QByteArray("\0\xFF\x01quit\n", 8)}
                            << QByteArrayList{"unknown"} << 0;
    QTest::newRow("empty line, then quit")
        << QByteArrayList{"\n", "quit\n"} << QByteArrayList{"unknown", "ok"} << 1;
    QTest::newRow("garbage, then quit")
        << QByteArrayList{"on\n", "quit\n"} << QByteArrayList{"unknown", "ok"} << 1;
}

void tst_HostCommandListener::linesReachTheirActions()
{
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArrayList, replies);
    QFETCH(int, quits);
    const auto client = Connect(m_strSocket);
    QVERIFY(client);
    for (const QByteArray& piece : writes)
        client->write(piece);
    // A reply per line; the actions have run once the replies are in.
    QCOMPARE(Replies(*client, replies.size()), replies);
    QCOMPARE(m_nQuits, quits);
    QCOMPARE(client->state(), QLocalSocket::ConnectedState);
}

void tst_HostCommandListener::overlongLineDropsItsClient_data()
{
    QTest::addColumn<QByteArray>("line");
    // A line past the limit ending in a command must not run it as its tail.
    QTest::newRow("long line ending in quit") << QByteArray(kMaxHostCommandBytes, 'x') + "quit\n";
    QTest::newRow("endless line") << QByteArray(4096, 'q');
}

void tst_HostCommandListener::overlongLineDropsItsClient()
{
    QFETCH(QByteArray, line);
    const auto client = Connect(m_strSocket);
    QVERIFY(client);
    QSignalSpy dropped(client.get(), &QLocalSocket::disconnected);
    client->write(line);
    QVERIFY(dropped.wait(5000));
    QCOMPARE(m_nQuits, 0);
    QVERIFY(Replies(*client, 1).isEmpty());

    // The listener itself goes on for the next client.
    const auto next = Connect(m_strSocket);
    QVERIFY(next);
    next->write("quit\n");
    QCOMPARE(Replies(*next, 1), QByteArrayList{"ok"});
    QCOMPARE(m_nQuits, 1);
}

void tst_HostCommandListener::clientsAreServedSideBySide()
{
    const auto first = Connect(m_strSocket);
    const auto second = Connect(m_strSocket);
    QVERIFY(first && second);
    // The first leaves half a line; the second's command is not held up by it.
    first->write("qu");
    QVERIFY(first->waitForBytesWritten(5000));
    second->write("garbage\nquit\n");
    QCOMPARE(Replies(*second, 2), (QByteArrayList{"unknown", "ok"}));
    QCOMPARE(m_nQuits, 1);
    // Nor is the first's line mixed with the second's.
    first->write("it\n");
    QCOMPARE(Replies(*first, 1), QByteArrayList{"ok"});
    QCOMPARE(m_nQuits, 2);
}

void tst_HostCommandListener::takesOverALeftSocket()
{
    // A host that died leaves its socket file; the next one listens there.
    m_listener.reset();
    QFile left(m_strSocket);
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    CHostCommandListener next;
    int nQuits = 0;
    next.SetAction(kHostQuitCommand, [&nQuits] { ++nQuits; });
    QString error;
    QVERIFY2(next.Listen(m_strSocket, &error), qPrintable(error));
    const auto client = Connect(m_strSocket);
    QVERIFY(client);
    client->write("quit\n");
    QCOMPARE(Replies(*client, 1), QByteArrayList{"ok"});
    QCOMPARE(nQuits, 1);
}

QTEST_GUILESS_MAIN(tst_HostCommandListener)
#include "tst_HostCommandListener.moc"
