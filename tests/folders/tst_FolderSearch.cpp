#include "common/RecordField.h"
#include "tests/folders/FolderFixture.h"
#include "tests/support/Fakes.h"
#include "wizard/folders/CFolderSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

using namespace FolderFixture;

namespace {
const QByteArray kPhotoMask = "*.jpg;*.gif;*.png";
const QByteArray kBackgroundMask = "*.bmp;*.gif;*.jpg";

struct Run
{
    QList<QByteArray> examined; // every folder, in the order it was examined
    QList<QByteArray> recorded; // the result list, in order
    int found = 0;
};

// Runs one search; the pump answers `cancelAt` (1 = its first call) and
// every later call with a cancel, and runs `onPump` before answering.
Run Search(const QList<QByteArray>& roots, const QByteArray& mask, quint32 minimum, quint32 maximum,
           int cancelAt = 0, const std::function<void()>& onPump = {},
           const QList<QByteArray>& skipped = {})
{
    CFakeFileSystemRoots fake;
    fake.roots = roots;
    fake.skipped = skipped;
    CFolderSearch search(fake);
    search.SetMask(mask);
    search.SetSizeLimits(minimum, maximum);
    int calls = 0;
    search.SetPump([&] {
        ++calls;
        if (onPump)
            onPump();
        return cancelAt > 0 && calls >= cancelAt;
    });
    Run run;
    QObject::connect(&search, &CFolderSearch::FolderExamined,
                     [&run](const QByteArray& path, int found) {
                         run.examined.append(path);
                         run.found = found;
                     });
    search.SearchAllDrives();

    for (const FolderRecord& record : search.GetResultList().GetEntries()) {
        if (!FieldText(record.name).isEmpty() || record.item != 0)
            return {}; // the result records carry neither name nor item
        run.recorded.append(FieldText(record.path));
    }
    if (search.GetFound() != run.recorded.size())
        return {};
    return run;
}

bool IsBelow(const QByteArray& path, const QByteArray& folder)
{
    return path.startsWith(folder + '/');
}

// Depth first with every folder before its subfolders: each folder's
// descendants follow it directly, as one unbroken block.
bool IsDepthFirst(const QList<QByteArray>& order)
{
    for (int i = 0; i < order.size(); ++i) {
        int j = i + 1;
        while (j < order.size() && IsBelow(order.at(j), order.at(i)))
            ++j;
        for (int k = j; k < order.size(); ++k) {
            if (IsBelow(order.at(k), order.at(i)))
                return false;
        }
        for (int k = 0; k < i; ++k) {
            if (IsBelow(order.at(k), order.at(i)))
                return false;
        }
    }
    return true;
}
} // namespace

class tst_FolderSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordsPictureFolders_data();
    void recordsPictureFolders();
    void walkOrder();
    void cancelKeepsWhatWasFound_data();
    void cancelKeepsWhatWasFound();
    void cancelStillExaminesRemainingRoots();
    void overlappingRootsWalkedOnce();
    void vanishingFolder();
    void pathsTooLongForARecord();
    void missingRoot();
    void staysOnOneFileSystem();
    void leavesOutWhatTheRootsSkip();
    void largeTree();

private:
    QByteArray Path(const char* relative) const
    {
        return relative[0] ? m_root + '/' + relative : m_root;
    }

    QTemporaryDir m_dir;
    QByteArray m_root;
};

void tst_FolderSearch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = QFile::encodeName(m_dir.path()) + "/tree";
    const struct
    {
        const char* file;
        qint64 size;
    } files[] = {
        {"top.jpg", 50000},
        {"small/tiny.jpg", 100},
        {"small/almost.jpg", 39999},
        {"parent/child1/big.jpg", 40000},
        {"parent/child2/big.PNG", 60000},
        {"parent/child2/deeper/x.gif", 45000},
        {".hidden/big.jpg", 50000},
        {".hidden/sub/big.jpg", 50000},
        {"bmps/big.bmp", 50000},
        {"textonly/readme.txt", 50000},
        {"textonly/.secret.jpg", 50000},
    };
    for (const auto& entry : files) {
        const QByteArray path = Path(entry.file);
        QVERIFY(MakeFolder(path.left(path.lastIndexOf('/'))));
        QVERIFY(MakeFile(path, entry.size));
    }
    QVERIFY(MakeFolder(Path("empty")));
    QVERIFY(MakeLink(m_root, Path("loop")));                  // would walk forever
    QVERIFY(MakeLink(Path("parent/child1"), Path("linked"))); // would record child1 twice
    QVERIFY(MakeLink("../..", Path("parent/child2/up")));
    // A linked folder outside the tree, with pictures: never entered.
    const QByteArray elsewhere = QFile::encodeName(m_dir.path()) + "/elsewhere";
    QVERIFY(MakeFolder(elsewhere));
    QVERIFY(MakeFile(elsewhere + "/p.jpg", 50000));
    QVERIFY(MakeLink(elsewhere, Path("outside")));
}

void tst_FolderSearch::recordsPictureFolders_data()
{
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<quint32>("minimum");
    QTest::addColumn<quint32>("maximum");
    QTest::addColumn<QList<QByteArray>>("recorded");

    using L = QList<QByteArray>;
    // The folder with only small JPEGs, the folder holding only subfolders
    // and the hidden folder are not recorded.
    QTest::newRow("photo defaults")
        << kPhotoMask << 40000u << 0u
        << L{"", "parent/child1", "parent/child2", "parent/child2/deeper"};
    // Bitmaps above the maximum do not count; exactly the maximum does.
    QTest::newRow("background defaults")
        << kBackgroundMask << 0u << 40000u << L{"parent/child1", "small"};
    QTest::newRow("no limits, other files") << QByteArray("*.txt") << 0u << 0u << L{"textonly"};
    QTest::newRow("nothing matches") << QByteArray("*.tif") << 0u << 0u << L{};
}

void tst_FolderSearch::recordsPictureFolders()
{
    QFETCH(QByteArray, mask);
    QFETCH(quint32, minimum);
    QFETCH(quint32, maximum);
    QFETCH(QList<QByteArray>, recorded);

    const Run run = Search({m_root}, mask, minimum, maximum);
    QList<QByteArray> expected;
    for (const QByteArray& relative : recorded)
        expected.append(Path(relative.constData()));
    QList<QByteArray> got = run.recorded;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(got, expected);
    QCOMPARE(run.found, recorded.size());
}

void tst_FolderSearch::walkOrder()
{
    const Run run = Search({m_root}, kPhotoMask, 40000, 0);
    // Every real, visible folder once; nothing through the links.
    QList<QByteArray> examined = run.examined;
    std::sort(examined.begin(), examined.end());
    QList<QByteArray> expected;
    for (const char* relative : {"", "bmps", "empty", "parent", "parent/child1", "parent/child2",
                                 "parent/child2/deeper", "small", "textonly"})
        expected.append(Path(relative));
    std::sort(expected.begin(), expected.end());
    QCOMPARE(examined, expected);

    QCOMPARE(run.examined.first(), m_root);
    QVERIFY2(IsDepthFirst(run.examined), run.examined.join(' ').constData());
    // Results come in the order their folders were examined.
    QList<QByteArray> inOrder;
    for (const QByteArray& path : run.examined) {
        if (run.recorded.contains(path))
            inOrder.append(path);
    }
    QCOMPARE(run.recorded, inOrder);
}

void tst_FolderSearch::cancelKeepsWhatWasFound_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("before the first subfolder") << 1;
    QTest::newRow("inside the walk") << 4;
    QTest::newRow("before the last subfolder") << 8;
}

void tst_FolderSearch::cancelKeepsWhatWasFound()
{
    QFETCH(int, cancelAt);
    const Run full = Search({m_root}, kPhotoMask, 40000, 0);
    QCOMPARE(full.examined.size(), 9);

    // The pump comes before each subfolder: a cancel at call k leaves the
    // first k folders examined and nothing after them.
    const Run cut = Search({m_root}, kPhotoMask, 40000, 0, cancelAt);
    QCOMPARE(cut.examined, full.examined.mid(0, cancelAt));
    QList<QByteArray> kept;
    for (const QByteArray& path : full.recorded) {
        if (cut.examined.contains(path))
            kept.append(path);
    }
    QCOMPARE(cut.recorded, kept);
    QCOMPARE(cut.found, kept.size());
}

void tst_FolderSearch::cancelStillExaminesRemainingRoots()
{
    // After a cancel in the first root the next root's own files are still
    // looked at, but none of its subfolders is entered.
    const QByteArray first = Path("parent/child2");
    const QByteArray second = Path("");
    const Run run = Search({first, second}, kPhotoMask, 40000, 0, 1);
    QCOMPARE(run.examined, (QList<QByteArray>{first, second}));
    QCOMPARE(run.recorded, (QList<QByteArray>{first, second}));
}

void tst_FolderSearch::overlappingRootsWalkedOnce()
{
    const Run run = Search({Path("parent"), m_root, Path("parent/child1")}, kPhotoMask, 40000, 0);
    QCOMPARE(run.recorded.size(), 4);
    QCOMPARE(run.recorded.count(Path("parent/child1")), 1);
    QCOMPARE(run.examined.size(), 9);
}

void tst_FolderSearch::vanishingFolder()
{
    const QByteArray root = QFile::encodeName(m_dir.path()) + "/vanishing";
    for (const char* name : {"a", "b", "c"}) {
        QVERIFY(MakeFolder(root + '/' + name + "/inner"));
        QVERIFY(MakeFile(root + '/' + name + "/p.jpg", 50000));
        QVERIFY(MakeFile(root + '/' + name + "/inner/p.jpg", 50000));
    }
    // A folder disappears after its parent was listed: nothing is listed or
    // recorded from it, and the search carries on with the others.
    bool removed = false;
    const Run run = Search({root}, kPhotoMask, 40000, 0, 0, [&] {
        if (!removed) {
            removed = true;
            QDir(QFile::decodeName(root + "/b")).removeRecursively();
        }
    });
    QVERIFY(removed);
    QVERIFY(!run.recorded.contains(root + "/b"));
    QVERIFY(!run.examined.contains(root + "/b/inner"));
    QVERIFY(run.recorded.contains(root + "/c/inner"));
    QCOMPARE(run.recorded.size(), 4);
}

void tst_FolderSearch::pathsTooLongForARecord()
{
    // Nested folders with a picture at each level: the levels whose path no
    // longer fits a record are neither recorded nor entered.
    const QByteArray root = QFile::encodeName(m_dir.path()) + "/long";
    QByteArray path = root;
    QList<QByteArray> fitting;
    for (int level = 0; level < 8; ++level) {
        path += '/' + QByteArray(40, char('a' + level));
        QVERIFY(MakeFolder(path));
        QVERIFY(MakeFile(path + "/p.jpg", 50000));
        if (path.size() < 260)
            fitting.append(path);
    }
    QVERIFY(path.size() >= 260);
    QVERIFY(fitting.size() >= 2);
    const Run run = Search({root}, kPhotoMask, 40000, 0);
    QCOMPARE(run.recorded, fitting);
    QCOMPARE(run.examined.size(), fitting.size() + 1);
}

void tst_FolderSearch::missingRoot()
{
    const QByteArray missing = QFile::encodeName(m_dir.path()) + "/no-such";
    const QByteArray file = Path("top.jpg");
    const Run run = Search({missing, file, Path("parent/child1")}, kPhotoMask, 40000, 0);
    QCOMPARE(run.examined, QList<QByteArray>{Path("parent/child1")});
    QCOMPARE(run.recorded, QList<QByteArray>{Path("parent/child1")});
}

void tst_FolderSearch::staysOnOneFileSystem()
{
    // /dev normally holds other mounts (/dev/pts, /dev/shm); none is entered.
    struct stat root;
    QCOMPARE(stat("/dev", &root), 0);
    QList<QByteArray> mounted;
    for (const QString& name : QDir("/dev").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray path = "/dev/" + QFile::encodeName(name);
        struct stat info;
        if (lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_dev != root.st_dev)
            mounted.append(path);
    }
    if (mounted.isEmpty())
        QSKIP("no other file system is mounted inside /dev here");
    const Run run = Search({"/dev"}, "*", 0, 0);
    QVERIFY(!run.examined.isEmpty());
    for (const QByteArray& path : run.examined) {
        struct stat info;
        QCOMPARE(stat(path.constData(), &info), 0);
        QCOMPARE(info.st_dev, root.st_dev);
    }
    for (const QByteArray& path : mounted)
        QVERIFY2(!run.examined.contains(path), path.constData());
}

void tst_FolderSearch::leavesOutWhatTheRootsSkip()
{
    // A skipped folder is not entered, nor anything below it; a root is
    // searched even when it is one of them.
    const Run run = Search({m_root, Path("small")}, kPhotoMask, 40000, 0, 0, {},
                           {Path("parent/child2"), Path("small"), Path("")});
    QCOMPARE(run.recorded, (QList<QByteArray>{m_root, Path("parent/child1")}));
    for (const QByteArray& path : run.examined)
        QVERIFY2(!IsBelow(path, Path("parent/child2")), path.constData());
    QCOMPARE(run.examined.count(Path("small")), 1); // as the second root
}

void tst_FolderSearch::largeTree()
{
    // More folders than are ever read ahead at once (three levels of 9),
    // with a picture in every third one: the walk still sees each folder
    // once, in its own order, and records exactly the folders with pictures.
    const QByteArray root = QFile::encodeName(m_dir.path()) + "/large";
    QList<QByteArray> folders{root};
    for (int level = 0; level < 3; ++level) {
        const QList<QByteArray> parents = folders.mid(folders.size() - int(std::pow(9, level)));
        for (const QByteArray& parent : parents) {
            for (int i = 0; i < 9; ++i)
                folders.append(parent + "/f" + QByteArray::number(i));
        }
    }
    QSet<QByteArray> withPictures;
    for (int i = 0; i < folders.size(); ++i) {
        QVERIFY(MakeFolder(folders.at(i)));
        QVERIFY(MakeFile(folders.at(i) + "/other.txt", 50000));
        if (i % 3 == 1) {
            QVERIFY(MakeFile(folders.at(i) + "/p.JPG", 50000));
            withPictures.insert(folders.at(i));
        }
    }
    const Run run = Search({root}, kPhotoMask, 40000, 0);
    QCOMPARE(run.examined.size(), folders.size());
    QCOMPARE(QSet<QByteArray>(run.examined.begin(), run.examined.end()),
             QSet<QByteArray>(folders.begin(), folders.end()));
    QVERIFY(IsDepthFirst(run.examined));
    QCOMPARE(QSet<QByteArray>(run.recorded.begin(), run.recorded.end()), withPictures);
    QCOMPARE(run.recorded.size(), withPictures.size());

    // Cancelled half way: exactly the folders examined until then.
    const Run cut = Search({root}, kPhotoMask, 40000, 0, folders.size() / 2);
    QCOMPARE(cut.examined.size(), folders.size() / 2);
    QVERIFY(IsDepthFirst(cut.examined));
    QCOMPARE(cut.examined, run.examined.mid(0, cut.examined.size()));
}

QTEST_GUILESS_MAIN(tst_FolderSearch)
#include "tst_FolderSearch.moc"
