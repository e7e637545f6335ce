/*
 * Loads a shared library from bytes in memory. The bytes are written to an anonymous memory file,
 * the dynamic loader opens that file through its /proc/self/fd path, and the named symbol is
 * looked up. The descriptor is closed as soon as dlopen returns. The handle stays open for the
 * life of the process.
 */
#include "platform/preview/EmbeddedModule.h"

#include "common/Failure.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Loops because write may store fewer bytes than asked; EINTR retries, while another error or a
// zero-byte write gives up.
bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

} // namespace

void* LoadEmbeddedModule(const char* name, const unsigned char* data, std::size_t size,
                         const char* entry, QString* error)
{
    // MFD_CLOEXEC keeps the descriptor out of programs this one starts; `name` only labels the
    // file.
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) {
        Fail(error,
             QStringLiteral("memfd_create: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    if (!WriteAll(fd, data, size)) {
        Fail(error, QStringLiteral("write: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
        ::close(fd);
        return nullptr;
    }
    // The loader maps the module through the descriptor's name; the mapping
    // keeps the memory once the descriptor is closed.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
    // RTLD_NOW resolves every symbol at once, so a missing dependency fails here rather than at a
    // later call; RTLD_LOCAL keeps the module's symbols from resolving other modules' references.
    void* handle = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ::close(fd);
    if (handle == nullptr) {
        Fail(error, QString::fromLocal8Bit(::dlerror()));
        return nullptr;
    }
    void* function = ::dlsym(handle, entry);
    if (function == nullptr)
        Fail(
            error,
            QStringLiteral("%1: no %2").arg(QString::fromLatin1(name), QString::fromLatin1(entry)));
    return function;
}
