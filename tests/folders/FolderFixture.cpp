/*
 * Creates and removes test entries with POSIX calls on raw byte paths, so names never pass through
 * a text codec.
 */
#include "tests/folders/FolderFixture.h"

#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderFixture {
bool MakeFolder(const QByteArray& path)
{
    // Byte by byte rather than through QDir, which would decode the name.
    for (int slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        struct stat info;
        // Existing prefixes are passed over; the first one that cannot be made fails the call.
        // Searching from index 1 keeps "/" alone from ever being a prefix.
        if (::stat(part.constData(), &info) != 0 && ::mkdir(part.constData(), 0755) != 0)
            return false;
        if (slash < 0)
            return true;
    }
}

bool MakeFile(const QByteArray& path, qint64 size)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // ok is taken before close so the descriptor is closed even when resizing fails; growing a
    // file this way leaves a hole instead of written bytes.
    const bool ok = ::ftruncate(fd, off_t(size)) == 0;
    return ::close(fd) == 0 && ok;
}

bool MakeLink(const QByteArray& target, const QByteArray& link)
{
    return ::symlink(target.constData(), link.constData()) == 0;
}

bool MakeFifo(const QByteArray& path)
{
    return ::mkfifo(path.constData(), 0600) == 0;
}
bool RemoveTree(const QByteArray& path)
{
    const auto remove = [](const char* entry, const struct stat*, int, struct FTW*) {
        return ::remove(entry);
    };
    // FTW_DEPTH removes a folder's entries before the folder itself, and FTW_PHYS removes links
    // rather than their targets.
    return ::nftw(path.constData(), remove, 16, FTW_DEPTH | FTW_PHYS) == 0;
}
} // namespace FolderFixture
