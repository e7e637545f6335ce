#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

class QLocalSocket;

// The host's end of its command channel (platform/activedesktop/HostCommands.h):
// reads one command per line from any number of clients of its own user and
// runs the action given for it. Unknown lines are answered, logged and
// otherwise ignored.
class CHostCommandListener : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit CHostCommandListener(QObject* parent = nullptr);

    // What `command` does; a command without an action is unknown.
    void SetAction(const QByteArray& command, Action action);

    // Listens at `socketPath`, taking over a socket left there by a host
    // that died: the caller holds the instance lock, so no live host can
    // own it.
    bool Listen(const QString& socketPath, QString* error = nullptr);

private:
    void Accept();
    void Read(QLocalSocket* client);

    QLocalServer m_server;
    QHash<QByteArray, Action> m_actions;
};
