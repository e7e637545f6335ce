#include "deskhost/CHostCommandListener.h"

#include "common/Failure.h"
#include "deskhost/DeskHostLog.h"
#include "platform/activedesktop/HostCommands.h"

#include <QLocalSocket>

CHostCommandListener::CHostCommandListener(QObject* parent) : QObject(parent)
{
    // Only this user may talk to the host; other users' processes get no
    // further than the socket's permissions.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &CHostCommandListener::Accept);
}

void CHostCommandListener::SetAction(const QByteArray& command, Action action)
{
    m_actions.insert(command, std::move(action));
}

bool CHostCommandListener::Listen(const QString& socketPath, QString* error)
{
    QLocalServer::removeServer(socketPath);
    if (!m_server.listen(socketPath)) {
        const QString reason = QStringLiteral("Cannot take commands at %1: %2")
                                   .arg(socketPath, m_server.errorString());
        qCWarning(lcDeskHost).noquote() << reason;
        return Fail(error, reason);
    }
    return true;
}

void CHostCommandListener::Accept()
{
    while (QLocalSocket* client = m_server.nextPendingConnection()) {
        connect(client, &QLocalSocket::readyRead, this, [this, client] { Read(client); });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // Lines may have come with the connection.
        Read(client);
    }
}

void CHostCommandListener::Read(QLocalSocket* client)
{
    while (client->canReadLine() || client->bytesAvailable() > kMaxHostCommandBytes) {
        const QByteArray line = client->readLine();
        // A long line is no command, and none of its pieces is one either.
        if (line.size() > kMaxHostCommandBytes + 1 || !line.endsWith('\n')) {
            qCWarning(lcDeskHost).noquote()
                << "Dropped a client that sent a line too long to be a command";
            client->abort();
            return;
        }
        const QByteArray command = line.trimmed();
        const auto action = m_actions.constFind(command);
        if (action == m_actions.cend()) {
            qCWarning(lcDeskHost).noquote() << "Ignored an unknown command:"
                                            << QString::fromLatin1(command.toPercentEncoding());
            client->write(QByteArray(kHostReplyUnknown) + '\n');
            continue;
        }
        qCInfo(lcDeskHost).noquote() << "Command:" << QString::fromLatin1(command);
        // The answer goes out before the action, which may end the host.
        client->write(QByteArray(kHostReplyDone) + '\n');
        client->flush();
        (*action)();
    }
}
