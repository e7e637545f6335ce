/*
 * Data-driven tests for CFileFinder and CWildcard cover splitting masks, matching one name,
 * listing a folder, the order of patterns and names, size limits, unreadable paths and the root.
 * initTestCase builds one shared fixture folder that most cases only read. Each case makes its own
 * finder, sets a mask and drains Next through Enumerate. Where listing order is not under test,
 * results pass through Sorted before they are compared. Folders with names that are not UTF-8 are
 * removed by RemoveTree in cleanupTestCase.
 */
#include "tests/folders/FolderFixture.h"
#include "wizard/folders/CFileFinder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <unistd.h>

using namespace FolderFixture;

namespace {
// An empty list stands both for a mask that SetMask refuses and for one that matches nothing;
// otherwise names are collected until Next returns false.
QList<QByteArray> Enumerate(CFileFinder& finder, const QByteArray& mask, bool wantFolders)
{
    QList<QByteArray> names;
    if (!finder.SetMask(mask, wantFolders))
        return names;
    QByteArray name;
    while (finder.Next(name))
        names.append(name);
    return names;
}

// Sorts bytewise, so a blank precedes capitals and capitals precede lower case: " e.gif" < "B.JPG"
// < "a.jpg".
QList<QByteArray> Sorted(QList<QByteArray> names)
{
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

class tst_FileFinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitMask_data();
    void splitMask();
    void wildcard_data();
    void wildcard();
    void enumeration_data();
    void enumeration();
    void patternsInTurn();
    void nameOrderWithinEachPattern();
    void compareNames_data();
    void compareNames();
    void sizeLimits_data();
    void sizeLimits();
    void filesOf4GiBAndMore();
    void undecodableNameKeptAsBytes();
    void unreadableFolders_data();
    void unreadableFolders();
    void rootFolder();
    void cleanupTestCase();

private:
    // Ends in a byte that is never valid UTF-8; undecodableNameKeptAsBytes creates this folder and
    // cleanupTestCase removes it.
    QByteArray RawFolder() const { return QFile::encodeName(m_dir.path()) + "/raw\xff"; }

    QTemporaryDir m_dir;
    QByteArray m_folder; // the enumeration fixture
};

void tst_FileFinder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = QFile::encodeName(m_dir.path()) + "/pictures";
    QVERIFY(MakeFolder(m_folder));
    // The expected lists never include ".hidden.jpg" or ".thumbnails", so names starting with a
    // dot stay out; "x.jpeg" checks that "*.jpg" needs the exact extension.
    for (const char* name :
         {"a.jpg", "B.JPG", "c.gif", " e.gif", "d.png", "notes.txt", ".hidden.jpg", "x.jpeg"})
        QVERIFY(MakeFile(m_folder + '/' + name, 10));
    QVERIFY(MakeFolder(m_folder + "/sub"));
    QVERIFY(MakeFolder(m_folder + "/album.jpg")); // a folder that looks like a picture
    QVERIFY(MakeFolder(m_folder + "/.thumbnails"));
    // t.jpg sits one level down, and its absence from every listing shows that the finder does not
    // descend.
    QVERIFY(MakeFile(m_folder + "/.thumbnails/t.jpg", 10));
    QVERIFY(MakeLink("a.jpg", m_folder + "/link.jpg"));         // counts as a file
    QVERIFY(MakeLink("sub", m_folder + "/linkdir"));            // counts as a folder
    QVERIFY(MakeLink("missing.jpg", m_folder + "/broken.jpg")); // points nowhere
    QVERIFY(MakeFifo(m_folder + "/pipe.jpg"));                  // a system entry
}

void tst_FileFinder::splitMask_data()
{
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<QList<QByteArray>>("patterns");

    using L = QList<QByteArray>;
    QTest::newRow("semicolons") << QByteArray("*.jpg;*.gif;*.png") << L{"*.jpg", "*.gif", "*.png"};
    QTest::newRow("blanks") << QByteArray("*.bmp *.gif *.jpg") << L{"*.bmp", "*.gif", "*.jpg"};
    QTest::newRow("mixed") << QByteArray("*.bmp;*.gif *.jpg") << L{"*.bmp", "*.gif", "*.jpg"};
    QTest::newRow("semicolon and blank keep the blank")
        << QByteArray("*.jpg; *.gif") << L{"*.jpg", " *.gif"};
    // A separator splits only after a pattern character: ";*.jpg" stays whole, in "*.jpg;;*.gif"
    // the second semicolon starts the next pattern, and a trailing one adds nothing.
    QTest::newRow("separator first is not a split") << QByteArray(";*.jpg") << L{";*.jpg"};
    QTest::newRow("two separators") << QByteArray("*.jpg;;*.gif") << L{"*.jpg", ";*.gif"};
    QTest::newRow("trailing separator") << QByteArray("*.jpg;") << L{"*.jpg"};
    QTest::newRow("single pattern") << QByteArray("*.png") << L{"*.png"};
    QTest::newRow("empty") << QByteArray() << L{};
    QTest::newRow("only separators") << QByteArray(";;") << L{";;"};
}

void tst_FileFinder::splitMask()
{
    QFETCH(QByteArray, mask);
    QFETCH(QList<QByteArray>, patterns);
    QCOMPARE(CFileFinder::SplitMask(mask), patterns);
}

void tst_FileFinder::wildcard_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("matches");

    QTest::newRow("extension") << QByteArray("*.jpg") << QByteArray("IMG_0001.JPG") << true;
    QTest::newRow("other extension") << QByteArray("*.jpg") << QByteArray("a.jpeg") << false;
    QTest::newRow("extension is the end")
        << QByteArray("*.jpg") << QByteArray("a.jpg.txt") << false;
    QTest::newRow("star takes dots") << QByteArray("*") << QByteArray("a.b.c") << true;
    QTest::newRow("star matches nothing too")
        << QByteArray("a*.gif") << QByteArray("a.gif") << true;
    QTest::newRow("several stars") << QByteArray("*_*_*.png") << QByteArray("x_y_z_w.png") << true;
    // The first star takes "x" and the second must take "yabz" so that the last "ab" ends the
    // name, which needs backtracking past the earlier "ab".
    QTest::newRow("star backtracks") << QByteArray("*ab*ab") << QByteArray("xabyabzab") << true;
    QTest::newRow("question mark is one character")
        << QByteArray("img?.jpg") << QByteArray("img1.jpg") << true;
    QTest::newRow("question mark needs one")
        << QByteArray("img?.jpg") << QByteArray("img.jpg") << false;
    // '?' consumes one decoded character, which here is two bytes long.
    QTest::newRow("question mark takes a whole letter")
        << QByteArray("?.jpg") << QByteArray("\xc3\xa4.jpg") << true;
    // Only '*' and '?' are special; brackets and backslash match themselves.
    QTest::newRow("brackets are plain") << QByteArray("[a].jpg") << QByteArray("a.jpg") << false;
    QTest::newRow("brackets match themselves")
        << QByteArray("[a].jpg") << QByteArray("[A].JPG") << true;
    QTest::newRow("backslash is plain") << QByteArray("a\\*") << QByteArray("a\\b") << true;
    QTest::newRow("star dot star needs a dot")
        << QByteArray("*.*") << QByteArray("README") << false;
    QTest::newRow("accented letters ignore case")
        << QByteArray("\xc3\xa4*.jpg") << QByteArray("\xc3\x84PFEL.JPG") << true;
    QTest::newRow("Greek letters ignore case")
        << QByteArray("\xce\xb1*") << QByteArray("\xce\x91\xce\x92.png") << true;
    // Names that do not decode still match: their ASCII letters ignore case, while a byte that is
    // not valid UTF-8 matches only the same byte.
    QTest::newRow("undecodable name, ASCII pattern")
        << QByteArray("*.jpg") << QByteArray("Bild-\xe4.JPG") << true;
    QTest::newRow("undecodable bytes match themselves")
        << QByteArray("\xe4*") << QByteArray("\xe4-1.jpg") << true;
    QTest::newRow("undecodable bytes match nothing else")
        << QByteArray("\xe4*") << QByteArray("\xc4-1.jpg") << false;
    QTest::newRow("undecodable is not its look-alike letter")
        << QByteArray("\xc3\xa4*") << QByteArray("\xe4.jpg") << false;
    // '*' matches an empty name, and a 304-byte name is matched whole.
    QTest::newRow("empty name") << QByteArray("*") << QByteArray() << true;
    QTest::newRow("long name") << QByteArray("*.jpg") << QByteArray(300, 'x') + ".JPG" << true;
}

void tst_FileFinder::wildcard()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, name);
    QFETCH(bool, matches);
    QCOMPARE(CWildcard(pattern).Matches(name), matches);
}

void tst_FileFinder::enumeration_data()
{
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<bool>("wantFolders");
    QTest::addColumn<QList<QByteArray>>("names");

    using L = QList<QByteArray>;
    // The expected list leaves out broken.jpg, pipe.jpg and the folder album.jpg, so among these
    // only link.jpg, which resolves to a regular file, joins the files.
    QTest::newRow("jpg files ignore case, follow links")
        << QByteArray("*.jpg") << false << L{"B.JPG", "a.jpg", "link.jpg"};
    // Patterns are not merged: case folding makes both patterns match every jpg, so each name is
    // listed once per pattern.
    QTest::newRow("one extension twice lists twice")
        << QByteArray("*.jpg;*.JPG") << false
        << L{"B.JPG", "B.JPG", "a.jpg", "a.jpg", "link.jpg", "link.jpg"};
    QTest::newRow("blank after semicolon hides the rest")
        << QByteArray("*.jpg; *.gif") << false << L{"B.JPG", "a.jpg", "link.jpg"};
    QTest::newRow("photo default mask")
        << QByteArray("*.jpg;*.gif;*.png") << false
        << L{" e.gif", "B.JPG", "a.jpg", "c.gif", "d.png", "link.jpg"};
    // The FIFO, the broken link and all folders stay out even for "*".
    QTest::newRow("every file") << QByteArray("*") << false
                                << L{" e.gif", "B.JPG",    "a.jpg",     "c.gif",
                                     "d.png",  "link.jpg", "notes.txt", "x.jpeg"};
    // linkdir counts as a folder because it resolves to sub, and folder names ignore case as file
    // names do.
    QTest::newRow("every folder") << QByteArray("*") << true << L{"album.jpg", "linkdir", "sub"};
    QTest::newRow("folders by pattern") << QByteArray("*.JPG") << true << L{"album.jpg"};
    QTest::newRow("no match") << QByteArray("*.bmp") << false << L{};
    QTest::newRow("empty mask") << QByteArray() << false << L{};
    QTest::newRow("only separators") << QByteArray(";") << false << L{};
}

void tst_FileFinder::enumeration()
{
    QFETCH(QByteArray, mask);
    QFETCH(bool, wantFolders);
    QFETCH(QList<QByteArray>, names);

    CFileFinder finder(m_folder);
    QCOMPARE(Sorted(Enumerate(finder, mask, wantFolders)), names);
    // Count must equal the full listing, duplicates included.
    QCOMPARE(finder.Count(mask, wantFolders), names.size());
    // SetMask succeeds exactly when SplitMask yields at least one pattern.
    QCOMPARE(finder.SetMask(mask, wantFolders), !CFileFinder::SplitMask(mask).isEmpty());
}

void tst_FileFinder::patternsInTurn()
{
    // All of the first pattern's entries come before any of the second's.
    CFileFinder finder(m_folder);
    const QList<QByteArray> names = Enumerate(finder, "*.png;*.gif;*.jpg", false);
    // 6 = one png, two gifs and three jpgs; order inside a pattern is free here, so only those
    // slices are sorted.
    QCOMPARE(names.size(), 6);
    QCOMPARE(names.at(0), QByteArray("d.png"));
    QCOMPARE(Sorted(names.mid(1, 2)), (QList<QByteArray>{" e.gif", "c.gif"}));
    QCOMPARE(Sorted(names.mid(3)), (QList<QByteArray>{"B.JPG", "a.jpg", "link.jpg"}));

    // Each SetMask reads the folder again and starts from the first pattern.
    const QByteArray added = m_folder + "/e.png";
    QVERIFY(MakeFile(added, 10));
    // d.png plus the new e.png gives 2; after the removal the next Count sees 1 again.
    QCOMPARE(finder.Count("*.png", false), 2);
    QVERIFY(QFile::remove(QFile::decodeName(added)));
    QCOMPARE(finder.Count("*.png", false), 1);
}

void tst_FileFinder::nameOrderWithinEachPattern()
{
    CFileFinder finder(m_folder);
    finder.SetOrder(CFileFinder::Order::Name);
    // Name order applies inside each pattern only: "d.png" still leads, and "a.jpg" precedes
    // "B.JPG" because case is ignored, unlike in the bytewise Sorted.
    QCOMPARE(Enumerate(finder, "*.png;*.gif;*.jpg", false),
             (QList<QByteArray>{"d.png", " e.gif", "c.gif", "a.jpg", "B.JPG", "link.jpg"}));
    // A reused reading keeps its order.
    QVERIFY(finder.SetMask("*.jpg", false, CFileFinder::Listing::Reuse));
    QByteArray first;
    // With Listing::Reuse the name order stays, so a.jpg comes first.
    QVERIFY(finder.Next(first));
    QCOMPARE(first, QByteArray("a.jpg"));
}

void tst_FileFinder::compareNames_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("expected"); // the sign of CompareNames(a, b)
    QTest::newRow("letters, case ignored")
        << QByteArray("apple.jpg") << QByteArray("Banana.jpg") << -1;
    // Digit runs compare by value, so 2 < 10 although '1' < '2' as bytes, and "007" counts as 7.
    QTest::newRow("numbers by value")
        << QByteArray("Sunset2.jpg") << QByteArray("sunset10.jpg") << -1;
    QTest::newRow("leading zeros dropped")
        << QByteArray("img007.jpg") << QByteArray("img8.jpg") << -1;
    // The first number has 30 digits, more than any 64-bit value holds, yet it must still rank
    // above 99.
    QTest::newRow("numbers longer than 64 bits")
        << QByteArray("p123456789012345678901234567890.jpg") << QByteArray("p99.jpg") << 1;
    QTest::newRow("a digit before a letter") << QByteArray("1a.jpg") << QByteArray("a.jpg") << -1;
    QTest::newRow("a name before its longer self")
        << QByteArray("img.jpg") << QByteArray("img.jpg2") << -1;
    // Names that are equal after folding and numeric comparison fall back to bytes: 'A' (0x41) <
    // 'a' (0x61), and "img01" < "img1" since '0' < '1', so only identical names give 0.
    QTest::newRow("equal but for case: by bytes")
        << QByteArray("A.jpg") << QByteArray("a.jpg") << -1;
    QTest::newRow("equal in value: by bytes")
        << QByteArray("img01.jpg") << QByteArray("img1.jpg") << -1;
    QTest::newRow("the same name") << QByteArray("x.jpg") << QByteArray("x.jpg") << 0;
    QTest::newRow("accented capitals folded") << QByteArray("\xc3\x89mile.jpg")
                                              << QByteArray("\xc3\xa9"
                                                            "clair.jpg")
                                              << 1;
    QTest::newRow("not UTF-8 after UTF-8 letters")
        << QByteArray("z.jpg") << QByteArray("\xff.jpg") << -1;
}

void tst_FileFinder::compareNames()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, expected);
    const int forward = CFileFinder::CompareNames(a, b);
    // (x > 0) - (x < 0) reduces a result to -1, 0 or 1, so any magnitude passes; the reversed call
    // must then give the opposite sign.
    QCOMPARE((forward > 0) - (forward < 0), expected);
    const int backward = CFileFinder::CompareNames(b, a);
    QCOMPARE((backward > 0) - (backward < 0), -expected);
}

void tst_FileFinder::sizeLimits_data()
{
    QTest::addColumn<quint32>("minimum");
    QTest::addColumn<quint32>("maximum");
    QTest::addColumn<QList<QByteArray>>("names");

    using L = QList<QByteArray>;
    const L all{"39999.jpg", "40000.jpg", "40001.jpg", "empty.jpg"};
    // 0 means no limit on that side, and both limits are inclusive: 40000.jpg passes a minimum of
    // 40000 and also a maximum of 40000.
    QTest::newRow("no limits") << 0u << 0u << all;
    QTest::newRow("photo minimum") << 40000u << 0u << L{"40000.jpg", "40001.jpg"};
    QTest::newRow("background maximum") << 0u << 40000u << L{"39999.jpg", "40000.jpg", "empty.jpg"};
    QTest::newRow("exactly one size") << 40000u << 40000u << L{"40000.jpg"};
    // A minimum of 1 drops only empty.jpg; a minimum above the maximum rejects every file.
    QTest::newRow("one byte minimum") << 1u << 0u << L{"39999.jpg", "40000.jpg", "40001.jpg"};
    QTest::newRow("impossible range") << 40001u << 39999u << L{};
}

void tst_FileFinder::sizeLimits()
{
    QFETCH(quint32, minimum);
    QFETCH(quint32, maximum);
    QFETCH(QList<QByteArray>, names);

    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/sizes";
    // The first row builds the folder and later rows reuse it; MakeFolder on "sizes/sub" makes
    // both levels.
    if (!QFile::exists(QFile::decodeName(folder))) {
        QVERIFY(MakeFolder(folder + "/sub"));
        QVERIFY(MakeFile(folder + "/39999.jpg", 39999));
        QVERIFY(MakeFile(folder + "/40000.jpg", 40000));
        QVERIFY(MakeFile(folder + "/40001.jpg", 40001));
        QVERIFY(MakeFile(folder + "/empty.jpg", 0));
    }
    CFileFinder finder(folder);
    finder.SetSizeLimits(minimum, maximum);
    QCOMPARE(Sorted(Enumerate(finder, "*.jpg", false)), names);
    // Folders have no size to reject.
    QCOMPARE(Enumerate(finder, "*", true), QList<QByteArray>{"sub"});
}

void tst_FileFinder::filesOf4GiBAndMore()
{
    // Sparse files: no disk space is used. Sizes from 4 GiB up are never
    // rejected by the 32-bit limits; one byte less is.
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/huge";
    QVERIFY(MakeFolder(folder));
    QVERIFY(MakeFile(folder + "/under.jpg", 0xFFFFFFFFLL));
    QVERIFY(MakeFile(folder + "/exactly.jpg", 0x100000000LL));
    QVERIFY(MakeFile(folder + "/over.jpg", 0x100000000LL + 5));
    CFileFinder finder(folder);
    finder.SetSizeLimits(0, 40000);
    QCOMPARE(Sorted(Enumerate(finder, "*.jpg", false)),
             (QList<QByteArray>{"exactly.jpg", "over.jpg"}));
    // A minimum of 0xFFFFFFFF with no maximum keeps all 3: under.jpg equals the minimum exactly,
    // and the two larger files escape the limits.
    finder.SetSizeLimits(0xFFFFFFFFu, 0);
    QCOMPARE(finder.Count("*.jpg", false), 3);
}

void tst_FileFinder::undecodableNameKeptAsBytes()
{
    const QByteArray folder = RawFolder();
    const QByteArray name = "Bild-\xe4\xf6\xfc.JPG"; // Latin-1 bytes, not UTF-8
    QVERIFY(MakeFolder(folder));
    QVERIFY(MakeFolder(folder + "/Ordner-\xe4"));
    QVERIFY(MakeFile(folder + '/' + name, 10));
    CFileFinder finder(folder);
    // Compared byte for byte with the name as written, so the finder must hand names back without
    // re-encoding them.
    QCOMPARE(Enumerate(finder, "*.jpg", false), QList<QByteArray>{name});
    QCOMPARE(Enumerate(finder, "*", true), QList<QByteArray>{"Ordner-\xe4"});
}

void tst_FileFinder::unreadableFolders_data()
{
    QTest::addColumn<QByteArray>("suffix"); // below the test folder; null = empty path
    QTest::newRow("missing") << QByteArray("/no-such");
    QTest::newRow("a file") << QByteArray("/pictures/a.jpg");
    QTest::newRow("a link to nowhere") << QByteArray("/pictures/broken.jpg");
    QTest::newRow("a FIFO, which must not block") << QByteArray("/pictures/pipe.jpg");
    QTest::newRow("empty path") << QByteArray();
}

void tst_FileFinder::unreadableFolders()
{
    QFETCH(QByteArray, suffix);
    const QByteArray path =
        suffix.isNull() ? QByteArray() : QFile::encodeName(m_dir.path()) + suffix;
    CFileFinder finder(path);
    // SetMask succeeds even when the folder cannot be listed; the failure shows only as an empty
    // listing.
    QVERIFY(finder.SetMask("*", false));
    QByteArray name = "untouched";
    // The "untouched" sentinel checks that Next leaves its argument alone when it returns false.
    QVERIFY(!finder.Next(name));
    QCOMPARE(name, QByteArray("untouched"));
    QCOMPARE(finder.Count("*", true), 0);
}

void tst_FileFinder::rootFolder()
{
    // The root has no name to strip: its entries are "/" + name, not "//" + name.
    QCOMPARE(CFileFinder::JoinPath("/", "etc"), QByteArray("/etc"));
    QCOMPARE(CFileFinder::JoinPath("/home", "ann"), QByteArray("/home/ann"));
    CFileFinder finder("/");
    // Relies on the host having /proc, as Linux does.
    QVERIFY(Enumerate(finder, "*", true).contains("proc"));
}

void tst_FileFinder::cleanupTestCase()
{
    // QTemporaryDir cannot remove names that are not UTF-8.
    if (::access(RawFolder().constData(), F_OK) == 0)
        QVERIFY(RemoveTree(RawFolder()));
}

// The .moc include is needed because this file defines a Q_OBJECT class; QTEST_GUILESS_MAIN runs
// the slots without a GUI application.
QTEST_GUILESS_MAIN(tst_FileFinder)
#include "tst_FileFinder.moc"
