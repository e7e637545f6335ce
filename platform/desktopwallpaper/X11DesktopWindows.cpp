/*
 * Lists the windows on the first X screen that declare themselves desktop windows, with their pid
 * and WM_CLASS. Candidates come from the root's _NET_CLIENT_LIST and from the root's children.
 * Each candidate is asked for its _NET_WM_WINDOW_TYPE and kept only when that list holds the
 * desktop type. The atoms are looked up once per call.
 */
#include "platform/desktopwallpaper/X11DesktopWindows.h"

#include "common/XcbReply.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {
xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    return XcbAtom(connection, name, true);
}

QList<xcb_window_t> Windows(const xcb_get_property_reply_t* reply)
{
    QList<xcb_window_t> windows;
    // A missing reply, or one whose items are not 32-bit, yields no windows.
    if (reply == nullptr || reply->format != 32)
        return windows;
    const auto* ids = static_cast<const xcb_window_t*>(
        xcb_get_property_value(const_cast<xcb_get_property_reply_t*>(reply)));
    // The value length is in bytes and each window id takes four, so 12 bytes hold 3 ids.
    const int count = xcb_get_property_value_length(reply) / 4;
    for (int i = 0; i < count; ++i)
        windows.append(ids[i]);
    return windows;
}
} // namespace

QList<CDesktopWindow> ReadDesktopWindows(xcb_connection_t* connection)
{
    QList<CDesktopWindow> found;
    const xcb_screen_t* screen = XcbFirstScreen(connection);
    if (screen == nullptr)
        return found;
    const xcb_atom_t clientList = Atom(connection, "_NET_CLIENT_LIST");
    const xcb_atom_t windowType = Atom(connection, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t desktopType = Atom(connection, "_NET_WM_WINDOW_TYPE_DESKTOP");
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
    // Without both type atoms no window can be matched, so the list is empty.
    if (windowType == XCB_ATOM_NONE || desktopType == XCB_ATOM_NONE)
        return found;

    QList<xcb_window_t> candidates =
        Windows(XcbProperty(connection, screen->root, clientList, XCB_ATOM_WINDOW).get());
    const XcbReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr));
    if (tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        candidates.append(
            QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get())));
    }

    // A window that is both listed and a child of the root appears twice in candidates. seen makes
    // sure it is queried and reported only once.
    QSet<xcb_window_t> seen;
    for (const xcb_window_t window : candidates) {
        if (seen.contains(window))
            continue;
        seen.insert(window);
        const auto type = XcbProperty(connection, window, windowType, XCB_ATOM_ATOM);
        if (!type || type->format != 32)
            continue;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get()));
        const int count = xcb_get_property_value_length(type.get()) / 4;
        // The window is kept when the desktop type appears anywhere among its type atoms, not only
        // first.
        if (std::find(atoms, atoms + count, desktopType) == atoms + count)
            continue;
        CDesktopWindow desktop;
        // The pid stays at its default unless the property holds at least one 32-bit item, and
        // only that first item is read.
        if (const auto pid = XcbProperty(connection, window, pidAtom, XCB_ATOM_CARDINAL);
            pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4)
            desktop.pid = *static_cast<const quint32*>(xcb_get_property_value(pid.get()));
        // WM_CLASS is two strings, each ending in a zero byte.
        if (const auto wmClass =
                XcbProperty(connection, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING)) {
            const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(wmClass.get())),
                                   xcb_get_property_value_length(wmClass.get()));
            // "xfdesktop\0Xfdesktop\0" splits into "xfdesktop", "Xfdesktop" and "". value() gives
            // an empty array for a missing part, so a WM_CLASS with a single string leaves
            // className empty.
            const QList<QByteArray> parts = bytes.split('\0');
            desktop.instance = QString::fromLocal8Bit(parts.value(0));
            desktop.className = QString::fromLocal8Bit(parts.value(1));
        }
        found.append(desktop);
    }
    return found;
}
