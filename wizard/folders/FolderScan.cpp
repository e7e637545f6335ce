#include "wizard/folders/FolderScan.h"

#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/FolderRecord.h"

#include <sys/stat.h>

FolderScan ScanFolder(const FolderScanRules& rules, const QByteArray& path,
                      const std::shared_ptr<const CFileFinder>& parent, const QByteArray& name)
{
    auto finder = parent ? std::make_shared<CFileFinder>(path, *parent, name)
                         : std::make_shared<CFileFinder>(path);
    finder->SetSizeLimits(rules.nMinSize, rules.nMaxSize);
    FolderScan scan;
    // One picture is enough to record the folder.
    QByteArray entry;
    scan.bHasPicture = finder->SetMask(rules.mask, false) && finder->Next(entry);

    // The subfolders come from the same reading of the folder.
    if (finder->SetMask("*", true, CFileFinder::Listing::Reuse)) {
        while (finder->Next(entry)) {
            if (CFileFinder::JoinPath(path, entry).size() >= FolderRecord::kPathWidth)
                continue;
            struct stat info;
            // The entry itself: a linked folder is never entered.
            if (!finder->StatEntry(entry, info) || !S_ISDIR(info.st_mode))
                continue;
            scan.subfolders.append({entry, quint64(info.st_dev), quint64(info.st_ino)});
        }
    }
    scan.finder = std::move(finder);
    return scan;
}
