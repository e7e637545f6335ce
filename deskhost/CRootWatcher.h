#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QTimer;

// Tells of the X11 window manager's changes that decide the desktop host's
// shape and whether its frame can be seen, from the root window's events:
// no polling. A burst of events (a window dragged) is told once, after the
// events waiting have been read.
class CRootWatcher : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit CRootWatcher(QObject* parent = nullptr);
    ~CRootWatcher() override;

    // Asks the X server for the root window's events; false without an
    // X11 connection, and nothing is told then.
    bool Start();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // A window was added to or removed from _NET_CLIENT_LIST, or a window
    // of the root destroyed: a desktop program may have started or ended.
    void ClientsChanged();
    // The stacking order, the workspace, or a window's place or mapping changed.
    void StackChanged();

private:
    quint32 m_nRoot = 0;
    quint32 m_nClientList = 0;
    quint32 m_nStacking = 0;
    quint32 m_nCurrentDesktop = 0;
    bool m_bClientsChanged = false;
    QTimer* m_settle;
};
