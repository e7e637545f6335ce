#include "deskhost/CRootWatcher.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cstdlib>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

} // namespace

CRootWatcher::CRootWatcher(QObject* parent) : QObject(parent), m_settle(new QTimer(this))
{
    m_settle->setSingleShot(true);
    m_settle->setInterval(0);
    connect(m_settle, &QTimer::timeout, this, [this] {
        if (m_bClientsChanged) {
            m_bClientsChanged = false;
            emit ClientsChanged();
        }
        emit StackChanged();
    });
}

CRootWatcher::~CRootWatcher()
{
    if (m_nRoot != 0)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool CRootWatcher::Start()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (connection == nullptr)
        return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return false;
    m_nRoot = screen->root;
    m_nClientList = Atom(connection, "_NET_CLIENT_LIST");
    m_nStacking = Atom(connection, "_NET_CLIENT_LIST_STACKING");
    m_nCurrentDesktop = Atom(connection, "_NET_CURRENT_DESKTOP");
    // Qt listens to the root too: its events are added to, never replaced.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, m_nRoot), nullptr);
    quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (attributes != nullptr) {
        mask |= attributes->your_event_mask;
        free(attributes);
    }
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
    return false;
}
