#pragma once

#include <QByteArray>
#include <QList>

// Builds small folder trees for the finder and search tests. Paths are bytes,
// so names that are not UTF-8 can be made too.
namespace FolderFixture {
// Creates the folder and any missing parents.
bool MakeFolder(const QByteArray& path);
// Creates (or replaces) a file of exactly `size` bytes; large sizes are sparse.
bool MakeFile(const QByteArray& path, qint64 size);
bool MakeLink(const QByteArray& target, const QByteArray& link);
bool MakeFifo(const QByteArray& path);
// Removes a tree by its bytes; QDir cannot name entries that are not UTF-8.
bool RemoveTree(const QByteArray& path);
} // namespace FolderFixture
