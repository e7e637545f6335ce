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

// Reads from the current position to the end of the file, or to its first
// zero byte: a page's text ends there. False on a read error.
bool ReadPageText(QFileDevice& file, QByteArray& text);

// Writes all of `bytes` and flushes them; false when any byte did not reach
// the file.
bool WriteAll(QFileDevice& file, const QByteArray& bytes);

// Closes the file; false when closing reported an error (some file systems
// report a failed write only then).
bool CloseChecked(QFileDevice& file);
