/*
 * Watches the X root window for the window manager's list of clients, its stacking order and the
 * current desktop, and for its top-level windows being configured, mapped, unmapped or destroyed.
 * Start must find a screen and widen the root's event mask before the native event filter sees
 * anything. Each matching event only restarts one zero-delay timer, so a burst of events becomes
 * one StackChanged. That StackChanged is preceded by ClientsChanged when the client list changed
 * or a window was destroyed.
 */
#include "deskhost/CRootWatcher.h"

#include "common/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

CRootWatcher::CRootWatcher(QObject* parent) : QObject(parent), m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    // Zero delay: every event handled in the same pass of the event loop restarts the timer. A
    // closing window's unmap, destroy and client-list change thus give one ClientsChanged and one
    // StackChanged.
    m_settle->setInterval(0);
    connect(m_settle, &QTimer::timeout, this, [this] {
        if (m_bClientsChanged) {
            // Cleared before the emit, so a change reported while a slot runs is kept for the next
            // round.
            m_bClientsChanged = false;
            emit ClientsChanged();
        }
        emit StackChanged();
    });
}

CRootWatcher::~CRootWatcher()
{
    // m_nRoot is set only once Start has found a screen, and only then is the filter installed.
    if (m_nRoot != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CRootWatcher::Start()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_screen_t* screen = XcbFirstScreen(connection);
    // Without an X11 connection or a screen, nothing is watched and the caller gets false.
    if (screen == nullptr)
        return false;
    m_nRoot = screen->root;
    m_nClientList = XcbAtom(connection, "_NET_CLIENT_LIST", false);
    m_nStacking = XcbAtom(connection, "_NET_CLIENT_LIST_STACKING", false);
    m_nCurrentDesktop = XcbAtom(connection, "_NET_CURRENT_DESKTOP", false);
    // Qt listens to the root too: its events are added to, never replaced.
    const XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, m_nRoot), nullptr));
    quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (attributes)
        mask |= attributes->your_event_mask;
    // This replaces this connection's mask on the root, so Qt's own bits must be in it.
    xcb_change_window_attributes(connection, m_nRoot, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

bool CRootWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event sent by another client; such events count too.
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window != m_nRoot)
            break;
        if (property->atom == m_nClientList) {
            m_bClientsChanged = true;
            m_settle->start();
        } else if (property->atom == m_nStacking || property->atom == m_nCurrentDesktop) {
            m_settle->start();
        }
        break;
    }
    // The root's children are the window manager's frames: these tell of a
    // window moved, resized, minimized or brought back.
    case XCB_CONFIGURE_NOTIFY:
        if (static_cast<const xcb_configure_notify_event_t*>(message)->event == m_nRoot)
            m_settle->start();
        break;
    case XCB_MAP_NOTIFY:
        if (static_cast<const xcb_map_notify_event_t*>(message)->event == m_nRoot)
            m_settle->start();
        break;
    // A desktop program that ends leaves the window manager's list while its
    // window still exists; the window is gone only once it is destroyed.
    case XCB_DESTROY_NOTIFY:
        if (static_cast<const xcb_destroy_notify_event_t*>(message)->event == m_nRoot) {
            m_bClientsChanged = true;
            m_settle->start();
        }
        break;
    case XCB_UNMAP_NOTIFY:
        if (static_cast<const xcb_unmap_notify_event_t*>(message)->event == m_nRoot)
            m_settle->start();
        break;
    default:
        break;
    }
    // Never consumes an event: Qt still gets every one.
    return false;
}
