#pragma once

#include <QByteArray>
#include <QVector>

#include <memory>

class CFileFinder;

// What the folder search needs of one folder, read in one go: whether it
// holds a picture that counts, and its real subfolders (no links) with the
// device and inode that tell a folder seen before and another file system.
struct FolderScan
{
    struct Subfolder
    {
        QByteArray name;
        quint64 device = 0;
        quint64 inode = 0;
    };

    // The folder, kept open so that its subfolders are opened relative to it.
    std::shared_ptr<const CFileFinder> finder;
    // Where the folder comes in the walk: the index of each folder on the
    // way down from the root, as 32-bit big-endian numbers, so that byte
    // order is the walk's order.
    QByteArray order;
    bool bHasPicture = false;
    QVector<Subfolder> subfolders;
};

// The pictures that count: the mask and the size limits.
struct FolderScanRules
{
    QByteArray mask;
    quint32 nMinSize = 0;
    quint32 nMaxSize = 0;
};

// Reads the folder `path`: the root of a walk when `parent` is null, else
// the subfolder `name` of the folder `parent` holds open. Subfolders whose
// path would not fit a folder record are left out, since nothing below them
// could be kept. A folder that cannot be read scans as empty.
FolderScan ScanFolder(const FolderScanRules& rules, const QByteArray& path,
                      const std::shared_ptr<const CFileFinder>& parent, const QByteArray& name);
