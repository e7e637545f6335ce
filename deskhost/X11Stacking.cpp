/*
 * Reads the stacking list of the first screen's root window and describes each managed window
 * stacked above the host. Values fetches a 32-bit property as a vector, and Has tests whether a
 * value is in it. ReadStackAbove uses both on the root to get the current workspace and the
 * stacking order. Then, for each window above the host, it asks for the window type, geometry,
 * root position, map state, states and workspace, and waits for each answer in turn.
 */
#include "deskhost/X11Stacking.h"

#include "common/XcbReply.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    return XcbAtom(connection, name, false);
}

// The 32-bit values of a property; empty when the window has none.
std::vector<quint32> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                            xcb_atom_t type)
{
    const XcbReplyPtr<xcb_get_property_reply_t> reply =
        XcbProperty(connection, window, property, type);
    // No reply, or a format other than 32, gives an empty vector.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // xcb_get_property_value_length counts bytes, so a reply of 12 bytes gives 3 values.
    return std::vector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

bool Has(const std::vector<quint32>& values, quint32 value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

X11Stack ReadStackAbove(xcb_connection_t* connection, quint32 host)
{
    X11Stack stack;
    const xcb_screen_t* screen = XcbFirstScreen(connection);
    if (screen == nullptr)
        return stack;
    const xcb_atom_t wmState = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t hiddenState = Atom(connection, "_NET_WM_STATE_HIDDEN");
    const xcb_atom_t fullScreenState = Atom(connection, "_NET_WM_STATE_FULLSCREEN");
    const xcb_atom_t wmDesktop = Atom(connection, "_NET_WM_DESKTOP");
    const xcb_atom_t windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");

    const std::vector<quint32> current = Values(
        connection, screen->root, Atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
    // A root window without _NET_CURRENT_DESKTOP reads as workspace 0.
    stack.currentWorkspace = current.empty() ? 0 : current.front();
    const std::vector<quint32> stacking = Values(
        connection, screen->root, Atom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    auto from = std::find(stacking.begin(), stacking.end(), host);
    // The scan starts just past the host. For a list {A, host, B} the result is {B}. A list {A, B}
    // without the host counts both A and B as above it.
    from = from == stacking.end() ? stacking.begin() : from + 1;

    for (auto it = from; it != stacking.end(); ++it) {
        const xcb_window_t window = *it;
        // Windows of the desktop type are skipped before any geometry is asked for.
        if (Has(Values(connection, window, windowType, XCB_ATOM_ATOM), desktopType))
            continue;
        const XcbReplyPtr<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
        const XcbReplyPtr<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0),
            nullptr));
        const XcbReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, window), nullptr));
        // Gone between the list and the question.
        if (!geometry || !origin || !attributes)
            continue;
        const std::vector<quint32> states = Values(connection, window, wmState, XCB_ATOM_ATOM);
        const std::vector<quint32> workspace =
            Values(connection, window, wmDesktop, XCB_ATOM_CARDINAL);
        StackedWindow stacked;
        // xcb_get_geometry gives a position relative to the parent, which is the frame under a
        // reparenting window manager. Translating (0,0) to the root gives the window's place on
        // the screen instead.
        stacked.rect = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        // A minimized window is unmapped by most window managers, and marked
        // hidden by all.
        stacked.hidden =
            attributes->map_state != XCB_MAP_STATE_VIEWABLE || Has(states, hiddenState);
        stacked.fullScreen = Has(states, fullScreenState);
        // A window without _NET_WM_DESKTOP is counted as being on all workspaces.
        stacked.workspace = workspace.empty() ? kOnAllWorkspaces : workspace.front();
        stack.above.push_back(stacked);
    }
    return stack;
}
