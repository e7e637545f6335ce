/*
 * Removes one path at a time for the uninstaller and reports what became of it through ERemoval:
 * Absent when nothing is there, not even a dangling link; Removed; or Kept for a folder that still
 * holds entries. Each function sets the outcome to Absent before it looks, so a failure comes back
 * with Absent beside its error text. RemoveOwnFolder passes a link or a plain file to
 * RemoveFileOrLink and deletes a real folder with everything in it.
 */
#include "setup/app/RemovePaths.h"

#include "common/Failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace setup {

namespace {
// Whether anything, a dangling link included, is at `path`.
bool IsThere(const QFileInfo& info)
{
    // QFileInfo::exists follows links, so a link whose target is gone reads as absent unless
    // isSymLink is asked as well.
    return info.exists() || info.isSymLink();
}
} // namespace

bool RemoveFileOrLink(const QString& path, ERemoval& outcome, QString* error)
{
    const QFileInfo info(path);
    outcome = ERemoval::Absent;
    if (!IsThere(info))
        return true;
    if (info.isDir() && !info.isSymLink())
        return Fail(error, QStringLiteral("Cannot remove %1: it is a folder").arg(path));
    QFile file(path);
    if (!file.remove())
        return Fail(error, QStringLiteral("Cannot remove %1: %2").arg(path, file.errorString()));
    outcome = ERemoval::Removed;
    return true;
}

bool RemoveFolderIfEmpty(const QString& path, ERemoval& outcome, QString* error)
{
    const QFileInfo info(path);
    outcome = ERemoval::Absent;
    if (!IsThere(info))
        return true;
    if (info.isSymLink() || !info.isDir())
        return Fail(error, QStringLiteral("Cannot remove %1: it is not a folder").arg(path));
    const QDir folder(path);
    // Hidden and System are listed so that dot files and special entries also keep the folder;
    // without them a folder holding only such entries would look empty, and rmdir would then fail
    // on it.
    if (!folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        outcome = ERemoval::Kept;
        return true;
    }
    if (!QDir().rmdir(path))
        return Fail(error, QStringLiteral("Cannot remove the folder %1").arg(path));
    outcome = ERemoval::Removed;
    return true;
}

bool RemoveOwnFolder(const QString& path, ERemoval& outcome, QString* error)
{
    const QFileInfo info(path);
    outcome = ERemoval::Absent;
    if (!IsThere(info))
        return true;
    if (info.isSymLink() || !info.isDir())
        return RemoveFileOrLink(path, outcome, error);
    // QDir removes the links it meets inside as links.
    if (!QDir(path).removeRecursively())
        return Fail(error, QStringLiteral("Cannot remove all of the folder %1").arg(path));
    outcome = ERemoval::Removed;
    return true;
}

} // namespace setup
