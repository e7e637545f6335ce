#pragma once

// Small helpers for the X11 readers of the desktop host and the desktop
// program finder; header-only, so only programs that link xcb compile them.

#include <QtGlobal>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

struct CFreeXcbReply
{
    void operator()(void* reply) const { free(reply); }
};

// An xcb reply, freed as xcb asks.
template <typename T> using XcbReplyPtr = std::unique_ptr<T, CFreeXcbReply>;

// The atom of `name`; with `onlyIfExists` one no client made yet is
// XCB_ATOM_NONE rather than made now.
inline xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists)
{
    const XcbReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, onlyIfExists ? 1 : 0, quint16(qstrlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The first screen of the display, or null on a broken connection.
inline const xcb_screen_t* XcbFirstScreen(xcb_connection_t* connection)
{
    if (connection == nullptr || xcb_connection_has_error(connection))
        return nullptr;
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
}

// The property `property` of `window` (up to 16 KB of it), or null.
inline XcbReplyPtr<xcb_get_property_reply_t>
XcbProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    return XcbReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
}
