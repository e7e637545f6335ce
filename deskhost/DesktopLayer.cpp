#include "deskhost/DesktopLayer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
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
    CDesktopLayerKeeper(QWidget* window, EHostShape shape)
        : QObject(window), m_window(window), m_shape(shape)
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both arrive before the native window is mapped: the show event
        // ahead of the map, the id change as soon as Qt has made the new
        // window and written its own properties.
        if (watched == m_window &&
            (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange) &&
            m_window->testAttribute(Qt::WA_WState_Created))
            PlaceOnDesktopLayer(m_window, m_shape);
        return false;
    }

private:
    QPointer<QWidget> m_window;
    EHostShape m_shape;
};

// The X connection and its first screen; null off X11, and on the offscreen
// platform, which answers as an X11 application too, with no connection when
// its display cannot be reached.
xcb_connection_t* Connection(const xcb_screen_t** screen)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return nullptr;
    *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return *screen != nullptr ? connection : nullptr;
}

void PlaceInDevicePixels(QWidget* window, const QRect& place)
{
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* connection = Connection(&screen);
    if (connection == nullptr || window == nullptr || !window->testAttribute(Qt::WA_WState_Created))
        return;
    const quint32 values[] = {quint32(place.x()), quint32(place.y()), quint32(place.width()),
                              quint32(place.height())};
    xcb_configure_window(connection, xcb_window_t(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(connection);
}

} // namespace

void KeepOnDesktopLayer(QWidget* window, EHostShape shape)
{
    if (window == nullptr)
        return;
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->installEventFilter(new CDesktopLayerKeeper(window, shape));
    if (window->testAttribute(Qt::WA_WState_Created))
        PlaceOnDesktopLayer(window, shape);
}

void PlaceOnDesktopLayer(QWidget* window, EHostShape shape)
{
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* connection = Connection(&screen);
    if (connection == nullptr || window == nullptr)
        return;
    const auto id = xcb_window_t(window->winId());
    const bool whole = shape == EHostShape::WholeDesktop;

    const xcb_atom_t windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t type =
        Atom(connection, whole ? "_NET_WM_WINDOW_TYPE_DESKTOP" : "_NET_WM_WINDOW_TYPE_NORMAL");
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t below = Atom(connection, "_NET_WM_STATE_BELOW");
    const xcb_atom_t sticky = Atom(connection, "_NET_WM_STATE_STICKY");
    const xcb_atom_t skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = Atom(connection, "_NET_WM_STATE_SKIP_PAGER");
    const xcb_atom_t desktop = Atom(connection, "_NET_WM_DESKTOP");
    const quint32 allDesktops = 0xFFFFFFFF;

    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, windowType, XCB_ATOM_ATOM, 32, 1,
                        &type);
    // Below everything, also where no window manager keeps the layers; the
    // frame must stay above the desktop program's window, and is left to the
    // window manager's layer of windows below the others.
    if (whole) {
        const quint32 stackMode = XCB_STACK_MODE_BELOW;
        xcb_configure_window(connection, id, XCB_CONFIG_WINDOW_STACK_MODE, &stackMode);
    }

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
    if (whole)
        CoverScreen(window);
    else
        xcb_flush(connection);
}

void CoverScreen(QWidget* window)
{
    const QSize desktop = DesktopDeviceSize();
    if (!desktop.isEmpty())
        PlaceInDevicePixels(window, QRect(QPoint(), desktop));
}

void PlaceOverFrame(QWidget* window, const QRect& frame)
{
    PlaceInDevicePixels(window, frame);
}

QSize DesktopDeviceSize()
{
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* connection = Connection(&screen);
    if (connection == nullptr)
        return {};
    // The root's size now, not the one at connection time: a monitor added
    // since has made it larger.
    xcb_get_geometry_reply_t* root =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, screen->root), nullptr);
    if (root == nullptr)
        return {};
    const QSize size(root->width, root->height);
    free(root);
    return size;
}
