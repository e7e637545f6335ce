#include "FolderText.h"

bool TextEqualsIgnoringCase(const QByteArray& a, const QByteArray& b)
{
    if (a == b)
        return true;
    // Decoding broken bytes would turn different names into the same
    // replacement characters, so such names never match loosely.
    if (!a.isValidUtf8() || !b.isValidUtf8())
        return false;
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

QByteArray JoinFolderPath(const QByteArray& folder, const QByteArray& name)
{
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

void SplitFolderPath(const QByteArray& full, QByteArray& folder, QByteArray& name)
{
    const int slash = full.lastIndexOf('/');
    if (slash < 0) {
        folder.clear();
        name.clear();
        return;
    }
    folder = slash == 0 ? QByteArray("/") : full.left(slash);
    name = full.mid(slash + 1);
}
