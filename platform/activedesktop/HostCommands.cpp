/*
 * Talks to a running desktop host over its command socket. SendHostCommand writes one line and
 * waits for one reply line. QuitDeskHost connects, sends the quit command, checks for the done
 * reply and then waits for the host to drop the connection. When no connection can be made, the
 * instance lock decides whether a host was running at all.
 */
#include "platform/activedesktop/HostCommands.h"

#include "common/Failure.h"
#include "platform/activedesktop/ActiveDesktopLog.h"
#include "platform/activedesktop/CDeskHostLauncher.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

bool SendHostCommand(QLocalSocket& socket, const QByteArray& command, QByteArray& reply,
                     int timeoutMs, QString* error)
{
    socket.write(command + '\n');
    // One deadline covers every wait in the loop, so several partial reads together take no longer
    // than timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    while (!socket.canReadLine()) {
        // A dropped socket or a wait that runs out ends the loop with a failure; each wait gets
        // only what is left of the deadline.
        if (socket.state() != QLocalSocket::ConnectedState ||
            !socket.waitForReadyRead(int(deadline.remainingTime()))) {
            const QString reason = QStringLiteral("The desktop host did not answer \"%1\": %2")
                                       .arg(QString::fromLatin1(command), socket.errorString());
            qCWarning(lcActiveDesktop).noquote() << reason;
            return Fail(error, reason);
        }
    }
    // The read is bounded by the command limit plus two bytes, and trimmed drops the line end.
    reply = socket.readLine(kMaxHostCommandBytes + 2).trimmed();
    return true;
}

bool QuitDeskHost(const QString& socketPath, const QString& lockPath, bool& wasRunning,
                  QString* error, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs)) {
        // A launcher with no program only checks the lock at lockPath; when no host holds it there
        // is nothing to end, and the call succeeds.
        wasRunning = CDeskHostLauncher(QString(), lockPath).IsRunning();
        if (!wasRunning)
            return true;
        const QString reason =
            QStringLiteral("A desktop host runs but takes no commands at %1 (%2); log out to "
                           "end it")
                .arg(socketPath, socket.errorString());
        qCWarning(lcActiveDesktop).noquote() << reason;
        return Fail(error, reason);
    }
    wasRunning = true;
    QByteArray reply;
    if (!SendHostCommand(socket, kHostQuitCommand, reply, timeoutMs, error))
        return false;
    if (reply != kHostReplyDone) {
        const QString reason =
            QStringLiteral("The desktop host refused to quit: ") + QString::fromLatin1(reply);
        qCWarning(lcActiveDesktop).noquote() << reason;
        return Fail(error, reason);
    }
    // The host lets go of the connection only once it has released the
    // desktop, so the end of the connection is the end of the host.
    if (socket.state() != QLocalSocket::UnconnectedState &&
        !socket.waitForDisconnected(timeoutMs)) {
        const QString reason =
            QStringLiteral("The desktop host did not end within %1 seconds").arg(timeoutMs / 1000);
        qCWarning(lcActiveDesktop).noquote() << reason;
        return Fail(error, reason);
    }
    return true;
}
