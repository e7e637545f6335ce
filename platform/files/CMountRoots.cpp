/*
 * Reads a mount table and lists the mount points of local disks as roots to walk. GetFixedRoots
 * parses each line and undoes its octal escapes. It then filters the mounts by file system type,
 * system tree, folder and device id, and by the removable flag found under the block folder.
 * IsSkipped defers to the system-tree list.
 */
#include "platform/files/CMountRoots.h"

#include "platform/files/SystemTrees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/stat.h>
#include <utility>

CMountRoots::CMountRoots(QString mountTable, QString sysBlock, bool skipSystemTrees)
    : m_mountTable(std::move(mountTable)), m_sysBlock(std::move(sysBlock)),
      m_bSkipSystemTrees(skipSystemTrees)
{}

bool CMountRoots::IsDiskFileSystem(const QByteArray& type)
{
    // The set is built once, on the first call. Matching is exact and case-sensitive, so "EXT4" is
    // not taken for a disk type.
    static const QSet<QByteArray> types = {"ext2",  "ext3",    "ext4",   "xfs",     "btrfs",
                                           "f2fs",  "vfat",    "msdos",  "exfat",   "ntfs",
                                           "ntfs3", "fuseblk", "zfs",    "jfs",     "reiserfs",
                                           "hfs",   "hfsplus", "nilfs2", "bcachefs"};
    return types.contains(type);
}

QByteArray CMountRoots::Unescape(const QByteArray& field)
{
    QByteArray text;
    text.reserve(field.size());
    const auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    // An escape needs three octal digits after the backslash, all within the field:
    // "/mnt/my\040disk" becomes "/mnt/my disk", while a short "\04" at the end is kept as written.
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            // Three octal digits can reach 0777, which is 511. Values of 256 and above are left as
            // literal text.
            if (value < 256) {
                text.append(char(value));
                i += 3;
                continue;
            }
        }
        text.append(field[i]);
    }
    return text;
}

bool CMountRoots::IsRemovable(const QByteArray& device) const
{
    // "/dev/disk/by-uuid/..." and "/dev/mapper/..." are links to the node
    // whose name the kernel's block folder uses.
    const QString node = QFileInfo(QFile::decodeName(device)).canonicalFilePath();
    // canonicalFilePath is empty when the device path does not resolve, so a missing node counts
    // as not removable.
    if (node.isEmpty())
        return false;
    QString folder = m_sysBlock + QLatin1Char('/') + QFileInfo(node).fileName();
    // A partition's flag is its disk's.
    if (QFileInfo::exists(folder + QLatin1String("/partition")))
        folder = QFileInfo(folder).canonicalFilePath() + QLatin1String("/..");
    QFile flag(folder + QLatin1String("/removable"));
    if (!flag.open(QIODevice::ReadOnly))
        return false;
    // trimmed drops the newline at the end of the flag file. Anything but "1", or a flag that
    // cannot be read, counts as fixed.
    return flag.readAll().trimmed() == "1";
}

bool CMountRoots::IsSkipped(const QByteArray& folder) const
{
    return IsSystemTree(folder);
}

QList<QByteArray> CMountRoots::GetFixedRoots() const
{
    QList<QByteArray> roots;
    QFile table(m_mountTable);
    if (!table.open(QIODevice::ReadOnly))
        return roots;
    QSet<dev_t> devices;
    const QList<QByteArray> lines = table.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // simplified collapses runs of whitespace, so the fields split on single blanks. Blank or
        // short lines give fewer than three fields and are skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const QByteArray device = Unescape(fields.at(0));
        const QByteArray mountPoint = Unescape(fields.at(1));
        // The type is compared as read, without undoing escapes.
        const QByteArray& type = fields.at(2);
        if (!IsDiskFileSystem(type))
            continue;
        // Pools name their data sets; every other disk file system sits on a node.
        if (type != "zfs" && !device.startsWith('/'))
            continue;
        if (m_bSkipSystemTrees && IsInSystemTree(mountPoint))
            continue;
        struct stat info;
        // stat follows the mount point to the mounted file system, and st_dev identifies that file
        // system. A bind mount of one already listed has the same st_dev, so it is dropped at the
        // next check.
        if (stat(mountPoint.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        if (devices.contains(info.st_dev))
            continue;
        // A zfs data set has no device node to look up, so the removable check is skipped for it.
        if (type != "zfs" && IsRemovable(device))
            continue;
        devices.insert(info.st_dev);
        roots.append(mountPoint);
    }
    return roots;
}
