#include "common/SaveFile.h"

#include "common/Failure.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

bool SaveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write,
                       QString* error)
{
    // QSaveFile follows a link and renames its temporary file over whatever
    // the link names, a device included.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return Fail(error, QStringLiteral("not a regular file"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, file.errorString());
    // commit() does not notice when its own final flush falls short (a full
    // disk), so the buffered tail is written out and checked here first.
    if (!write(file) || !file.flush()) {
        // A flush the disk cut short leaves no reason of its own, and the
        // system gives one only when the rest is tried: it is tried once more
        // (the file is cancelled whatever comes of it).
        file.flush();
        // The writer's own failure may have left no error on the device.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the data could not be written");
        file.cancelWriting();
        return Fail(error, reason);
    }
    if (!file.commit())
        return Fail(error, file.errorString());
    return true;
}

bool SaveFileReplacing(const QString& path, const QByteArray& bytes, QString* error)
{
    return SaveFileReplacing(
        path, [&bytes](QIODevice& device) { return WriteAll(device, bytes); }, error);
}

bool WriteAll(QIODevice& device, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = device.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

bool RemoveSymbolicLink(const QString& path, QString* error)
{
    if (!QFileInfo(path).isSymLink() || ::unlink(QFile::encodeName(path).constData()) == 0)
        return true;
    return Fail(error,
                QStringLiteral("Cannot replace the link %1: %2").arg(path, qt_error_string(errno)));
}
