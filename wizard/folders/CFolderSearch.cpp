/*
 * Finds folders that hold pictures and adds each one to the results once, reporting progress for
 * every folder examined. Each SearchFolder call reads ahead with its own CFolderReadAhead and
 * stays on its root's device. The visited set, keyed by device and inode, lasts across calls, so a
 * folder reached twice, through links or nested roots, is walked once. When m_pump is set, it is
 * called before each subfolder, and a true result ends the walk there.
 */
#include "wizard/folders/CFolderSearch.h"

#include "platform/files/IFileSystemRoots.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CFolderReadAhead.h"

#include <sys/stat.h>

CFolderSearch::CFolderSearch(const IFileSystemRoots& roots, QObject* parent)
    : QObject(parent), m_roots(roots)
{}

void CFolderSearch::SetSizeLimits(quint32 minimum, quint32 maximum)
{
    m_nMinSize = minimum;
    m_nMaxSize = maximum;
}

void CFolderSearch::SearchAllDrives()
{
    const QList<QByteArray> roots = m_roots.GetFixedRoots();
    for (const QByteArray& root : roots)
        SearchFolder(root);
}

void CFolderSearch::SearchFolder(const QByteArray& path)
{
    struct stat info;
    // A path that cannot be read with stat, or is not a directory, is ignored.
    if (stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if (m_visited.contains({quint64(info.st_dev), quint64(info.st_ino)}))
        return;
    m_visited.insert({quint64(info.st_dev), quint64(info.st_ino)});
    const auto device = quint64(info.st_dev);
    // Another mounted file system is another root, and the roots object
    // knows which folders are not worth a look.
    CFolderReadAhead readAhead(
        {m_mask, m_nMinSize, m_nMaxSize},
        [this, device](const QByteArray& folder, const FolderScan::Subfolder& sub) {
            // Matches Walk's own device and skip checks, so the workers read only folders the walk
            // would enter.
            return sub.device == device &&
                   !m_roots.IsSkipped(CFileFinder::JoinPath(folder, sub.name));
        });
    Walk(path, readAhead.ScanRoot(path), device, readAhead);
}

void CFolderSearch::Walk(const QByteArray& path, const FolderScan& scan, quint64 device,
                         CFolderReadAhead& readAhead)
{
    // m_nFound counts only the records Add accepts.
    if (scan.bHasPicture && m_results.Add(path, QByteArray(), 0) >= 0)
        ++m_nFound;
    emit FolderExamined(path, m_nFound);

    for (int i = 0; i < scan.subfolders.size(); ++i) {
        const FolderScan::Subfolder& sub = scan.subfolders.at(i);
        if (sub.device != device)
            continue;
        const QByteArray subfolder = CFileFinder::JoinPath(path, sub.name);
        if (m_roots.IsSkipped(subfolder))
            continue;
        const QPair<quint64, quint64> id(sub.device, sub.inode);
        if (m_visited.contains(id)) {
            // Dropping releases whatever was read ahead for a folder the walk will not enter.
            readAhead.Drop(subfolder);
            continue;
        }
        if (m_pump && m_pump()) {
            readAhead.Drop(subfolder);
            // Only this folder's remaining subfolders are given up; each enclosing level asks the
            // pump again before its next subfolder.
            break;
        }
        // The folder may have gone or been replaced while the events were
        // processed, or since it was read ahead.
        struct stat info;
        if (!scan.finder->StatEntry(sub.name, info) || !S_ISDIR(info.st_mode) ||
            quint64(info.st_dev) != sub.device || quint64(info.st_ino) != sub.inode) {
            readAhead.Drop(subfolder);
            continue;
        }
        // The folder is marked visited before the walk enters it, so a path that leads back to it
        // is cut off.
        m_visited.insert(id);
        Walk(subfolder, readAhead.Take(subfolder, scan, i), device, readAhead);
    }
}
