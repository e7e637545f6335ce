#include "common/SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>

bool SaveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // QSaveFile follows a link and renames its temporary file over whatever
    // the link names, a device included.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // commit() does not notice when its own final flush falls short (a full
    // disk), so the buffered tail is written out and checked here first.
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool SaveFileReplacing(const QString& path, const QByteArray& bytes)
{
    return SaveFileReplacing(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}
