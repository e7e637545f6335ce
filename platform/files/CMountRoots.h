#pragma once

#include "platform/files/IFileSystemRoots.h"

#include <QString>

// Fixed roots from the mount table: mount points of local disk file systems
// (ext2/3/4, xfs, btrfs, f2fs, vfat, exfat, ntfs, zfs and the like), in table
// order. Left out: pseudo, memory, network and union file systems, media that
// the kernel marks removable, mount points that are not folders, a second
// mount of a device already listed (a bind mount would be walked twice), and
// mounts inside the operating system's own trees (/boot/efi, /var).
class CMountRoots : public IFileSystemRoots
{
public:
    // `mountTable` in the /proc/self/mounts format; `sysBlock` is where the
    // block devices' removable flags are looked up. A table of mounts made
    // for a test lives in the temporary folder, itself a system tree: such a
    // caller keeps them with `skipSystemTrees` false.
    explicit CMountRoots(QString mountTable = QStringLiteral("/proc/self/mounts"),
                         QString sysBlock = QStringLiteral("/sys/class/block"),
                         bool skipSystemTrees = true);

    QList<QByteArray> GetFixedRoots() const override;
    // The operating system's own trees (SystemTrees.h).
    bool IsSkipped(const QByteArray& folder) const override;

    // Whether a file system type names a local disk file system.
    static bool IsDiskFileSystem(const QByteArray& type);
    // A mount table field with its octal escapes ("\040" for a blank) undone.
    static QByteArray Unescape(const QByteArray& field);

private:
    bool IsRemovable(const QByteArray& device) const;

    QString m_mountTable;
    QString m_sysBlock;
    bool m_bSkipSystemTrees;
};
