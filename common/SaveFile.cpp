#include "common/SaveFile.h"

#include "common/Failure.h"

#include <QFileInfo>
#include <QSaveFile>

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
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}
