/*
 * Checks CMountRoots, which reads a mount table file together with a folder of block-device links
 * and returns the folders a search should start from, and checks the system-tree tests it relies
 * on. initTestCase builds all of this under one temporary folder: mount-point folders, a plain
 * file, empty device files, and a sys layout with a removable flag for each disk. Roots writes
 * each case's table to a file in that folder and builds a CMountRoots on it, so every case needs
 * initTestCase to have run first. The cases cover octal unescaping, filtering by file-system type
 * and device, removable partitions, a device mounted twice, a missing table and the skipping of
 * system trees.
 */
#include "platform/files/CMountRoots.h"
#include "platform/files/SystemTrees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_MountRoots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unescape_data();
    void unescape();
    void fixedRoots_data();
    void fixedRoots();
    void secondMountOfOneDeviceDropped();
    void unreadableTable();
    void systemTrees_data();
    void systemTrees();
    void mountsInSystemTreesDropped();

private:
    QList<QByteArray> Roots(const QByteArray& table, bool skipSystemTrees = false) const;

    // Holds every file the cases read; it is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // The temporary folder's path in the local file-name encoding, put in place of %1 in table
    // lines and expected roots so that the results compare byte for byte.
    QByteArray m_base;
};

void tst_MountRoots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_base = QFile::encodeName(m_dir.path());
    QVERIFY(QDir().mkpath(m_dir.filePath("disk")));
    // The space in this name must appear as \040 in a table line, which the escaped-blank cases
    // use.
    QVERIFY(QDir().mkpath(m_dir.filePath("with blank")));
    // An existing non-folder, so that a mount point naming it is refused.
    QFile file(m_dir.filePath("plain-file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // A device node stand-in and the kernel's block folder for it: disk sdz is
    // removable, disk sdy is not; both have one partition.
    for (const char* disk : {"sdz", "sdy"}) {
        const QString name = QString::fromLatin1(disk);
        // Each disk gets one folder with a partition subfolder holding a partition file, and the
        // disk's removable flag goes one level up, beside that subfolder.
        QVERIFY(QDir().mkpath(m_dir.filePath("sys/" + name + "/" + name + "1")));
        QFile partition(m_dir.filePath("sys/" + name + "/" + name + "1/partition"));
        QVERIFY(partition.open(QIODevice::WriteOnly));
        partition.write("1\n");
        partition.close();
        QFile removable(m_dir.filePath("sys/" + name + "/removable"));
        QVERIFY(removable.open(QIODevice::WriteOnly));
        // Only sdz is marked removable, so a table line for sdz1 yields no root and one for sdy1
        // does.
        removable.write(name == "sdz" ? "1\n" : "0\n");
        removable.close();
        QVERIFY(QDir().mkpath(m_dir.filePath("block")));
        // The relative target resolves from the block folder, so block/sdy1 leads to sys/sdy/sdy1,
        // and that partition's disk folder holds the removable file.
        QVERIFY(QFile::link("../sys/" + name + "/" + name + "1",
                            m_dir.filePath("block/" + name + "1")));
        // Table lines name these empty files by full path as their device; mkpath comes before
        // open because QFile does not create missing folders.
        QFile node(m_dir.filePath("dev/" + name + "1"));
        QVERIFY(QDir().mkpath(m_dir.filePath("dev")));
        QVERIFY(node.open(QIODevice::WriteOnly));
        node.close();
    }
}

// The test's mount points lie in the temporary folder, which the real roots
// leave out with the other system trees.
QList<QByteArray> tst_MountRoots::Roots(const QByteArray& table, bool skipSystemTrees) const
{
    // Every call rewrites the same mounts file, and skipSystemTrees defaults to false because the
    // temporary folder would otherwise be skipped.
    const QString path = m_dir.filePath("mounts");
    QFile file(path);
    // A failed write returns a one-entry list rather than an empty one, so a case that expects no
    // roots still fails instead of passing by accident.
    if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size())
        return {"cannot write the table"};
    file.close();
    return CMountRoots(path, m_dir.filePath("block"), skipSystemTrees).GetFixedRoots();
}

void tst_MountRoots::unescape_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("/home") << QByteArray("/home");
    QTest::newRow("blank") << QByteArray("/media/My\\040Disk") << QByteArray("/media/My Disk");
    QTest::newRow("tab and backslash") << QByteArray("/a\\011b\\134c") << QByteArray("/a\tb\\c");
    // 9 is not an octal digit, so the backslash sequence stays as written.
    QTest::newRow("not octal") << QByteArray("/a\\09x") << QByteArray("/a\\09x");
    // Only two digits follow the backslash, so the sequence is too short and stays unchanged.
    QTest::newRow("cut short") << QByteArray("/a\\04") << QByteArray("/a\\04");
}

void tst_MountRoots::unescape()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, text);
    QCOMPARE(CMountRoots::Unescape(field), text);
}

void tst_MountRoots::fixedRoots_data()
{
    QTest::addColumn<QByteArray>("line"); // %1 = the test folder
    QTest::addColumn<QByteArray>("root"); // empty = not a root

    QTest::newRow("ext4 disk") << QByteArray("/dev/vda1 %1/disk ext4 rw,relatime 0 0")
                               << QByteArray("%1/disk");
    QTest::newRow("btrfs disk") << QByteArray("/dev/nvme0n1p2 %1/disk btrfs rw 0 0")
                                << QByteArray("%1/disk");
    QTest::newRow("vfat disk") << QByteArray("/dev/sda1 %1/disk vfat rw 0 0")
                               << QByteArray("%1/disk");
    // A ZFS data set has no /dev device, yet it is still a root, unlike the ext4 line with device
    // none further down.
    QTest::newRow("zfs data set") << QByteArray("tank/home %1/disk zfs rw 0 0")
                                  << QByteArray("%1/disk");
    QTest::newRow("escaped blank")
        << QByteArray("/dev/sdb1 %1/with\\040blank xfs rw 0 0") << QByteArray("%1/with blank");
    QTest::newRow("fixed partition")
        << QByteArray("%1/dev/sdy1 %1/disk ext4 rw 0 0") << QByteArray("%1/disk");
    QTest::newRow("removable partition")
        << QByteArray("%1/dev/sdz1 %1/disk vfat rw 0 0") << QByteArray();
    QTest::newRow("memory") << QByteArray("tmpfs %1/disk tmpfs rw 0 0") << QByteArray();
    QTest::newRow("pseudo") << QByteArray("proc %1/disk proc rw 0 0") << QByteArray();
    QTest::newRow("network") << QByteArray("server:/export %1/disk nfs4 rw 0 0") << QByteArray();
    QTest::newRow("union") << QByteArray("overlay %1/disk overlay rw 0 0") << QByteArray();
    QTest::newRow("disk type without a device")
        << QByteArray("none %1/disk ext4 rw 0 0") << QByteArray();
    QTest::newRow("mount point is a file")
        << QByteArray("/dev/vda1 %1/plain-file ext4 rw 0 0") << QByteArray();
    QTest::newRow("mount point gone")
        << QByteArray("/dev/vda1 %1/gone ext4 rw 0 0") << QByteArray();
    // A line with fewer than three fields has no type, and it adds no root.
    QTest::newRow("short line") << QByteArray("/dev/vda1 %1/disk") << QByteArray();
}

void tst_MountRoots::fixedRoots()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, root);
    line.replace("%1", m_base);
    root.replace("%1", m_base);
    // A proc line comes first in every table, so the case line is never the table's first or only
    // line, and proc itself must never show up as a root.
    const QList<QByteArray> roots = Roots("proc /proc proc rw 0 0\n" + line + "\n");
    // An empty expected root means the result must be an empty list.
    QCOMPARE(roots, root.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{root});
}

void tst_MountRoots::secondMountOfOneDeviceDropped()
{
    // A bind mount shows one file system at two places; walking both would
    // search it twice. Both folders here are on one device.
    const QByteArray table = "/dev/vda1 " + m_base + "/disk ext4 rw 0 0\n" + "/dev/vda1 " + m_base +
                             "/with\\040blank ext4 rw 0 0\n";
    // Both lines give /dev/vda1, and the earlier line wins, so the escaped second folder is left
    // out.
    QCOMPARE(Roots(table), QList<QByteArray>{m_base + "/disk"});
}

void tst_MountRoots::unreadableTable()
{
    CMountRoots roots(m_dir.filePath("no-such-table"), m_dir.filePath("block"));
    // A table that cannot be opened yields no roots rather than an error.
    QCOMPARE(roots.GetFixedRoots(), QList<QByteArray>());
}

void tst_MountRoots::systemTrees_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<bool>("isTree");   // the tree itself: the search does not enter it
    QTest::addColumn<bool>("isInTree"); // it or below it: no mount there is a root

    // The root folder is neither a system tree nor inside one, so mounts on it remain roots.
    QTest::newRow("root") << QByteArray("/") << false << false;
    QTest::newRow("usr") << QByteArray("/usr") << true << true;
    QTest::newRow("below usr") << QByteArray("/usr/share/icons") << false << true;
    QTest::newRow("lib") << QByteArray("/lib") << true << true;
    QTest::newRow("lib64") << QByteArray("/lib64") << true << true;
    QTest::newRow("libx32") << QByteArray("/libx32") << true << true;
    for (const char* tree : {"/bin", "/sbin", "/boot", "/etc", "/var", "/opt", "/snap", "/proc",
                             "/sys", "/dev", "/run", "/tmp", "/lost+found"})
        QTest::newRow(tree) << QByteArray(tree) << true << true;
    // /boot/efi lies inside /boot but is not itself a tree, so the search enters it, yet a mount
    // there is still not a root.
    QTest::newRow("boot partition") << QByteArray("/boot/efi") << false << true;
    QTest::newRow("home") << QByteArray("/home") << false << false;
    QTest::newRow("a user's usr") << QByteArray("/home/ann/usr") << false << false;
    QTest::newRow("media") << QByteArray("/media/ann/Photos") << false << false;
    QTest::newRow("mnt") << QByteArray("/mnt") << false << false;
    // A match must end at a separator: /usr2 only shares a prefix with /usr.
    QTest::newRow("similar name") << QByteArray("/usr2") << false << false;
    QTest::newRow("relative") << QByteArray("usr") << false << false;
    // With a trailing slash the path no longer equals /usr, but it still counts as inside it.
    QTest::newRow("trailing slash") << QByteArray("/usr/") << false << true;
    QTest::newRow("empty") << QByteArray() << false << false;
}

void tst_MountRoots::systemTrees()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, isTree);
    QFETCH(bool, isInTree);
    QCOMPARE(IsSystemTree(path), isTree);
    QCOMPARE(IsInSystemTree(path), isInTree);
    // A default-built CMountRoots skips exactly the paths that IsSystemTree accepts, and no path
    // below them.
    QCOMPARE(CMountRoots().IsSkipped(path), isTree);
}

void tst_MountRoots::mountsInSystemTreesDropped()
{
    // /var and / are both on the disk this test runs from, so whichever
    // comes first is the root: /var only when system trees are kept.
    const QByteArray table = "/dev/vda1 /var ext4 rw 0 0\n/dev/vda1 / ext4 rw 0 0\n";
    struct stat var, root;
    QCOMPARE(stat("/var", &var), 0);
    QCOMPARE(stat("/", &root), 0);
    // Compares device numbers from stat; if /var is a separate file system, both lines would stay
    // and the expected lists would not hold.
    if (var.st_dev != root.st_dev)
        QSKIP("/var is a file system of its own here");
    // Unlike the other cases, these mount points are real folders. With skipping off, /var comes
    // first and takes the device, so / is dropped as a second mount of it; with skipping on, /var
    // is dropped and / is left as the only root.
    QCOMPARE(Roots(table, false), QList<QByteArray>{"/var"});
    QCOMPARE(Roots(table, true), QList<QByteArray>{"/"});
}

QTEST_GUILESS_MAIN(tst_MountRoots)
#include "tst_MountRoots.moc"
