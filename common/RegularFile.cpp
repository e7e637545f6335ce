#include "common/RegularFile.h"

#include "common/Failure.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenRegularFile(QFile& file)
{
    // Non-blocking, so that opening a FIFO returns at once; the kind is then
    // asked of the file that was opened, not of a name that could change.
    const int fd =
        ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!OpenRegularFile(file))
        return Fail(error, QStringLiteral("not a regular file that can be read"));
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Fail(error, file.errorString());
    if (bytes.size() > maxBytes)
        return Fail(error, QStringLiteral("the file is too large"));
    return true;
}
