#pragma once

#include <QByteArray>

class QFileDevice;

// File helpers for the generated pages and the user's wallpaper page.

// A path split the way the page names are handled: the folder with its
// trailing '/' (empty when the path has none), the base name and the
// extension with its dot (empty when the name has none).
struct CPathParts
{
    QByteArray folder;
    QByteArray base;
    QByteArray ext;
};
CPathParts SplitPath(const QByteArray& path);

// The folder of a path, with its trailing '/'; empty when it has none.
QByteArray FolderOf(const QByteArray& path);

// Pages larger than this are not read: no wallpaper page comes near it, and
// a file that never ends must not fill the memory.
constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;

// Reads from the current position to the end of the file, or to its first
// zero byte: a page's text ends there. False on a read error and when the
// text runs past kMaxPageBytes.
bool ReadPageText(QFileDevice& file, QByteArray& text);

// The text of the page file at `path` as ReadPageText reads it. Only a
// regular file is opened: a FIFO would block and a device never end. False
// when the path names no regular file or it cannot be read.
bool ReadPageFile(const QByteArray& path, QByteArray& text);

// Replaces the closing body tag of a page with `replacement`: the first
// "</BODY>", else the first "</body>", else the first "</Body>". False, with
// the text unchanged, when the page has none of them.
bool ReplaceBodyTag(QByteArray& text, const QByteArray& replacement);

// True when the page has a closing body tag that ReplaceBodyTag replaces.
bool HasBodyTag(const QByteArray& text);
