/*
 * Joins and splits folder paths held as UTF-8 bytes, keeping the root "/" intact.
 */
#include "wizard/folders/FolderText.h"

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
    // A slash at index 0 means the entry sits in the root, so the folder stays "/".
    folder = slash == 0 ? QByteArray("/") : full.left(slash);
    name = full.mid(slash + 1);
}
