#pragma once

#include <QByteArray>
#include <QString>

class QLocalSocket;

// The running desktop host takes commands on a local socket of its own user
// (CDeskHostLauncher::CommandSocketPath): one line per command, answered by
// one line, kHostReplyDone or kHostReplyUnknown. The words are kept few and
// fixed, so that nothing else that can reach the socket can make the host do
// more than its own command line could.
constexpr char kHostQuitCommand[] = "quit";
constexpr char kHostReplyDone[] = "ok";
constexpr char kHostReplyUnknown[] = "unknown";
// A line longer than this is no command; the host drops its sender.
constexpr int kMaxHostCommandBytes = 64;

// Sends `command` over a connected `socket` and waits up to `timeoutMs` for
// the host's reply line, which goes into `reply` without its line end.
bool SendHostCommand(QLocalSocket& socket, const QByteArray& command, QByteArray& reply,
                     int timeoutMs, QString* error = nullptr);

// Ends the host listening at `socketPath`, waiting for it to let go of the
// desktop. True when no host runs afterwards; `wasRunning` tells whether one
// did. A host that holds the lock at `lockPath` but takes no commands
// cannot be ended this way, and fails.
bool QuitDeskHost(const QString& socketPath, const QString& lockPath, bool& wasRunning,
                  QString* error = nullptr, int timeoutMs = 20000);
