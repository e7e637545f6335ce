#include "deskhost/DesktopLayer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

// A window manager reads these of a mapped window only from messages to the
// root window.
void SendToRoot(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                xcb_atom_t type, const std::vector<quint32>& data)
{
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    for (size_t i = 0; i < data.size() && i < 5; ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

bool IsMapped(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr);
    if (reply == nullptr)
        return false;
    const bool mapped = reply->map_state != XCB_MAP_STATE_UNMAPPED;
    free(reply);
    return mapped;
}

class CDesktopLayerKeeper : public QObject
{
public:
    explicit CDesktopLayerKeeper(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both arrive before the native window is mapped: the show event
        // ahead of the map, the id change as soon as Qt has made the new
        // window and written its own properties.
        if (watched == m_window &&
            (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) &&
            m_window->testAttribute(Qt::WA_WState_Created))
            PlaceOnDesktopLayer(m_window);
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void KeepOnDesktopLayer(QWidget* window)
{
    if (window == nullptr)
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->installEventFilter(new CDesktopLayerKeeper(window));
    if (window->testAttribute(Qt::WA_WState_Created))
        PlaceOnDesktopLayer(window);
}

void PlaceOnDesktopLayer(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr)
        return;
    // The offscreen platform answers as an X11 application too, with no
    // connection when its display cannot be reached.
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return;

    const xcb_atom_t windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t below = Atom(connection, "_NET_WM_STATE_BELOW");
    const xcb_atom_t sticky = Atom(connection, "_NET_WM_STATE_STICKY");
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = Atom(connection, "_NET_WM_STATE_SKIP_PAGER");
    const xcb_atom_t desktop = Atom(connection, "_NET_WM_DESKTOP");
    const quint32 allDesktops = 0xFFFFFFFF;

    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, windowType, XCB_ATOM_ATOM, 32, 1,
                        &desktopType);
    // Below everything, also where no window manager keeps the layers.
    const quint32 stackMode = XCB_STACK_MODE_BELOW;
    xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_STACK_MODE, &stackMode);

    // The window manager reads the states of an unmapped window when it maps
    // it; those of a mapped one are its own, changed only on request.
    if (!IsMapped(connection, id)) {
        const xcb_atom_t states[] = {below, sticky, skipTaskbar, skipPager};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, 4,
                            states);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32,
                            1, &allDesktops);
    } else {
        constexpr quint32 kAdd = 1;
        constexpr quint32 kFromApplication = 1;
        SendToRoot(connection, screen->root, id, state, {kAdd, below, sticky, kFromApplication});
        SendToRoot(connection, screen->root, id, state,
                   {kAdd, skipTaskbar, skipPager, kFromApplication});
        SendToRoot(connection, screen->root, id, desktop, {allDesktops, kFromApplication});
    }
    CoverScreen(window);
}

void CoverScreen(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window == nullptr || !window->testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr)
        return;
    // The root's size now, not the one at connection time: a monitor added
    // since has made it larger.
    xcb_get_geometry_reply_t* root =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, screen->root), nullptr);
    if (root == nullptr)
        return;
    const quint32 values[] = {0, 0, root->width, root->height};
    free(root);
    xcb_configure_window(connection, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
}
