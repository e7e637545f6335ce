#include "CFolderSearch.h"

#include "CFileFinder.h"
#include "IFileSystemRoots.h"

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
    if (stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    if (m_visited.contains({quint64(info.st_dev), quint64(info.st_ino)}))
        return;
    m_visited.insert({quint64(info.st_dev), quint64(info.st_ino)});
    Walk(path, quint64(info.st_dev));
}

void CFolderSearch::Walk(const QByteArray& path, quint64 device)
{
    CFileFinder finder(path);
    finder.SetSizeLimits(m_nMinSize, m_nMaxSize);
    // One picture is enough to record the folder.
    QByteArray name;
    if (finder.SetMask(m_mask, false) && finder.Next(name) &&
        m_results.Add(path, QByteArray(), 0) >= 0)
        ++m_nFound;
    emit FolderExamined(path, m_nFound);

    // The subfolders come from the same reading of the folder.
    if (!finder.SetMask("*", true, CFileFinder::Listing::Reuse))
        return;
    while (finder.Next(name)) {
        const QByteArray subfolder = CFileFinder::JoinPath(path, name);
        if (subfolder.size() >= FolderRecord::kPathWidth)
            continue;
        struct stat info;
        // The entry itself: a linked folder is not entered, and a folder on
        // another device is another mounted file system.
        if (!finder.StatEntry(name, info) || !S_ISDIR(info.st_mode) ||
            quint64(info.st_dev) != device)
            continue;
        const QPair<quint64, quint64> id(quint64(info.st_dev), quint64(info.st_ino));
        if (m_visited.contains(id))
            continue;
        if (m_pump && m_pump())
            break;
        m_visited.insert(id);
        Walk(subfolder, device);
    }
}
