/*
 * Checks CPhotoList's cursor and record rules through its public calls. They cover walking with
 * Reset and Next and where Add places an entry relative to the cursor. They also cover how a path
 * splits into folder and name and when it is refused, and the 528-byte stored record. Find and
 * Remove ignore letter case, Retain filters the list, and records a damaged count claims are
 * counted but not held. The helpers build lists by appending after a full walk, serialize them
 * into memory through CArchive and load them back. ShortFile rewrites only the count of a stored
 * list to make such short files.
 */
#include "wizard/document/CArchive.h"
#include "wizard/document/CPhotoList.h"

#include <QBuffer>
#include <QtEndian>
#include <QtTest>

#include <cstring>

namespace {
// Each path ends in p<i>.jpg, so Names can check order by the stored name alone.
QByteArray Path(int i)
{
    return "/home/ann/Pictures/p" + QByteArray::number(i) + ".jpg";
}

QByteArray Name(const PHOTOENTRY& entry)
{
    return QByteArray(entry.szName);
}

// A blank record gives an empty name here.
QByteArrayList Names(const CPhotoList& list)
{
    QByteArrayList names;
    for (int i = 0; i < list.GetCount(); ++i)
        names << Name(list.GetAt(i));
    return names;
}

// Appends whatever the cursor is: a full walk first puts it on the last entry.
int Append(CPhotoList& list, const QByteArray& path, qint32 height, qint32 width)
{
    list.Reset();
    while (list.Next()) {
    }
    // Add goes in behind the cursor, which the walk left on the last entry; on an empty list it
    // lands at 0.
    return list.Add(path, height, width);
}

// A list of `count` photos whose cursor has then been placed by `nexts` calls
// of Next after Reset; `nexts` -1 leaves it where the filling put it.
void Fill(CPhotoList& list, int count, int nexts)
{
    for (int i = 0; i < count; ++i)
        QCOMPARE(Append(list, Path(i), 100 + i, 200 + i), i);
    if (nexts < 0)
        return;
    // Reset puts the cursor at -1, and each Next moves it one on, so nexts k leaves it on entry
    // k-1.
    list.Reset();
    for (int i = 0; i < nexts; ++i)
        list.Next();
}

QByteArray Stored(CPhotoList& list)
{
    // The stored form is the count, then one 528-byte record per entry.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(buffer, CArchive::Store);
    list.Serialize(archive);
    archive.Flush();
    return buffer.data();
}

// What the blank-records table does to its list.
enum BlankChange
{
    Unchanged,
    RemoveBlank,
    AppendAfterWalk,
    AddAfterReset,
    AddAmongBlanks
};

// The file a damaged count leaves: `photos` real records, then nothing,
// under a count of `photos + blanks`.
QByteArray ShortFile(int photos, int blanks)
{
    CPhotoList written;
    Fill(written, photos, -1);
    // The real records are written; only the count in front of them is changed below.
    QByteArray bytes = Stored(written);
    const quint32 count = quint32(photos + blanks);
    QByteArray countBytes;
    // A new count below 0xFFFF takes two bytes, and any larger one takes 0xFFFF plus 32 bits.
    if (count < 0xFFFF) {
        countBytes.resize(2);
        qToLittleEndian(quint16(count), countBytes.data());
    } else {
        countBytes.resize(6);
        qToLittleEndian(quint16(0xFFFF), countBytes.data());
        qToLittleEndian(count, countBytes.data() + 2);
    }
    // The old count's width depends on photos and the new one's on photos+blanks; the record bytes
    // stay as they are. Example: 2 photos and 3 blanks turn the 2 into a 5, leaving 2×528 record
    // bytes under a count of five.
    bytes.replace(0, photos < 0xFFFF ? 2 : 6, countBytes);
    return bytes;
}

bool Load(CPhotoList& list, QByteArray bytes)
{
    // The buffer reads the local copy taken by value, so the caller's bytes are never touched.
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    CArchive archive(buffer, CArchive::Load);
    return list.Serialize(archive);
}
} // namespace

class TestPhotoList : public QObject
{
    Q_OBJECT

private slots:
    void walk();
    void outputsUntouchedOffTheList_data();
    void outputsUntouchedOffTheList();
    void addPosition_data();
    void addPosition();
    void addSplitsAndRefuses_data();
    void addSplitsAndRefuses();
    void recordsAreZeroedAfterTheText();
    void find_data();
    void find();
    void removeKeepsCursor();
    void retain_data();
    void retain();
    void blankRecordsCountedNotHeld_data();
    void blankRecordsCountedNotHeld();
};

void TestPhotoList::walk()
{
    CPhotoList list;
    // A new list starts with the cursor at 0, and Next on it says no.
    QCOMPARE(list.GetCursor(), 0);
    QVERIFY(!list.Next());
    Fill(list, 3, 0);
    // Fill with nexts 0 is just Reset, which sets -1.
    QCOMPARE(list.GetCursor(), -1);
    QList<QByteArray> seen;
    while (list.Next()) {
        QByteArray path;
        qint32 height = 0;
        qint32 width = 0;
        const int cursor = list.GetCurrent(path, height, width);
        // GetCurrent returns the cursor index, which here equals the number of entries seen so
        // far.
        QCOMPARE(cursor, seen.size());
        QCOMPARE(height, 100 + cursor);
        QCOMPARE(width, 200 + cursor);
        seen << path;
    }
    QCOMPARE(seen, (QList<QByteArray>{Path(0), Path(1), Path(2)}));
    // The cursor stays on the last entry once Next has said no.
    QCOMPARE(list.GetCursor(), 2);
    QVERIFY(!list.Next());
    QCOMPARE(list.GetCursor(), 2);
}

void TestPhotoList::outputsUntouchedOffTheList_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<int>("removed");

    // Empty list, cursor 0: there is no entry there.
    QTest::newRow("empty list, cursor 0") << 0 << -1 << 0;
    QTest::newRow("after Reset") << 2 << 0 << 0;
    // With two entries and the cursor on 1, removing p1 leaves one entry and the cursor still at
    // 1, past the end.
    QTest::newRow("cursor past the end after Remove") << 2 << 2 << 1;
}

void TestPhotoList::outputsUntouchedOffTheList()
{
    QFETCH(int, count);
    QFETCH(int, nexts);
    QFETCH(int, removed);

    CPhotoList list;
    Fill(list, count, nexts);
    for (int i = 0; i < removed; ++i)
        QVERIFY(list.Remove(Path(count - 1 - i)));

    // Sentinels, so that a write to any output shows.
    QByteArray path("untouched");
    qint32 height = -7;
    qint32 width = -8;
    // The cursor index is returned even when no entry sits at it.
    QCOMPARE(list.GetCurrent(path, height, width), list.GetCursor());
    QCOMPARE(path, QByteArray("untouched"));
    QCOMPARE(height, -7);
    QCOMPARE(width, -8);
}

void TestPhotoList::addPosition_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("nexts");   // after Reset; -1: no Reset
    QTest::addColumn<int>("removed"); // entries removed from the end afterwards
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QByteArrayList>("order");

    // Cursor 0 on an empty list: a0 appends at 0, then the cursor names a0, so a1 goes in at 1 and
    // a2 at 1 again, pushing a1 down.
    QTest::newRow("new list: first appends, later ones go in at 1")
        << 0 << -1 << 0 << QList<int>{0, 1, 1} << QByteArrayList{"a0", "a2", "a1"};
    // At -1 each Add goes in at 0, so the later one ends in front.
    QTest::newRow("after Reset: in front of the first")
        << 3 << 0 << 0 << QList<int>{0, 0}
        << QByteArrayList{"a1", "a0", "p0.jpg", "p1.jpg", "p2.jpg"};
    // With the cursor on p0, each Add goes in at 1, in front of the one before.
    QTest::newRow("cursor on the first: behind it")
        << 3 << 1 << 0 << QList<int>{1, 1}
        << QByteArrayList{"p0.jpg", "a1", "a0", "p1.jpg", "p2.jpg"};
    QTest::newRow("after a full walk: append, then in front of the previous")
        << 3 << 3 << 0 << QList<int>{3, 3, 3}
        << QByteArrayList{"p0.jpg", "p1.jpg", "p2.jpg", "a2", "a1", "a0"};
    QTest::newRow("empty list after Reset")
        << 0 << 0 << 0 << QList<int>{0, 0} << QByteArrayList{"a1", "a0"};
    // Remove leaves the cursor behind the shortened list; the record is
    // appended and the position says where it went.
    QTest::newRow("cursor past the end after Remove")
        << 3 << 3 << 2 << QList<int>{1, 2, 3} << QByteArrayList{"p0.jpg", "a0", "a1", "a2"};
}

void TestPhotoList::addPosition()
{
    QFETCH(int, count);
    QFETCH(int, nexts);
    QFETCH(int, removed);
    QFETCH(QList<int>, positions);
    QFETCH(QByteArrayList, order);

    CPhotoList list;
    Fill(list, count, nexts);
    for (int i = 0; i < removed; ++i)
        QVERIFY(list.Remove(Path(count - 1 - i)));
    // Recorded once, since Add must never move the cursor.
    const int cursor = list.GetCursor();

    for (int i = 0; i < positions.size(); ++i) {
        const QByteArray name = "a" + QByteArray::number(i);
        const int position = list.Add("/tmp/new/" + name, i, i);
        QCOMPARE(position, positions[i]);
        QCOMPARE(Name(list.GetAt(position)), name);
        QCOMPARE(list.GetCursor(), cursor);
    }
    QCOMPARE(Names(list), order);
}

void TestPhotoList::addSplitsAndRefuses_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("folder"); // empty: refused
    QTest::addColumn<QByteArray>("name");

    // 259 bytes plus the zero fill a 260-byte field.
    const QByteArray longest(259, 'n');
    QTest::newRow("split at the last slash")
        << QByteArray("/home/ann/a.b/c.jpg") << QByteArray("/home/ann/a.b") << QByteArray("c.jpg");
    QTest::newRow("relative folder")
        << QByteArray("pics/x.png") << QByteArray("pics") << QByteArray("x.png");
    QTest::newRow("UTF-8 name") << QByteArray("/f/\xC3\x84pfel.jpg") << QByteArray("/f")
                                << QByteArray("\xC3\x84pfel.jpg");
    QTest::newRow("259-byte name") << "/f/" + longest << QByteArray("/f") << longest;
    QTest::newRow("259-byte folder") << longest + "/x.jpg" << longest << QByteArray("x.jpg");
    // Any path without both a folder and a name, or with a part over 259 bytes, is refused.
    QTest::newRow("no slash") << QByteArray("photo.jpg") << QByteArray() << QByteArray();
    QTest::newRow("trailing slash") << QByteArray("/home/ann/") << QByteArray() << QByteArray();
    QTest::newRow("root folder") << QByteArray("/photo.jpg") << QByteArray("/")
                                 << QByteArray("photo.jpg");
    QTest::newRow("root folder alone") << QByteArray("/") << QByteArray() << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("260-byte name") << "/f/" + longest + "n" << QByteArray() << QByteArray();
    QTest::newRow("260-byte folder") << longest + "n/x.jpg" << QByteArray() << QByteArray();
}

void TestPhotoList::addSplitsAndRefuses()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);

    CPhotoList list;
    // Add returns the position, or -1 for a refused path, leaving the list empty.
    const int position = list.Add(path, 480, 640);
    if (folder.isEmpty()) {
        QCOMPARE(position, -1);
        QCOMPARE(list.GetCount(), 0);
        return;
    }
    QCOMPARE(position, 0);
    QCOMPARE(list.GetCount(), 1);
    const PHOTOENTRY& entry = list.GetAt(0);
    QCOMPARE(QByteArray(entry.szFolder), folder);
    QCOMPARE(QByteArray(entry.szName), name);
    QCOMPARE(entry.nHeight, 480);
    QCOMPARE(entry.nWidth, 640);
    // Find matches the folder and name joined again with a slash.
    QCOMPARE(list.Find(path), 0);
}

void TestPhotoList::recordsAreZeroedAfterTheText()
{
    CPhotoList list;
    QVERIFY(list.Add("/ab/c.jpg", 0x01020304, -1) >= 0);
    const QByteArray stored = Stored(list);
    // Two count bytes plus one record.
    QCOMPARE(stored.size(), 2 + 528);
    // Count 1, low byte first.
    QCOMPARE(stored.left(2), QByteArray::fromHex("0100"));

    QByteArray expected(528, '\0');
    std::memcpy(expected.data(), "c.jpg", 5);
    std::memcpy(expected.data() + 260, "/ab", 3);
    // Height 0x01020304 with its low byte first; width -1 as four 0xFF bytes.
    std::memcpy(expected.data() + 520, "\x04\x03\x02\x01\xFF\xFF\xFF\xFF", 8);
    QCOMPARE(stored.mid(2), expected);
}

void TestPhotoList::find_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("index");

    QTest::newRow("exact") << QByteArray("/Pics/Sea/Wave.JPG") << 1;
    QTest::newRow("other letter case") << QByteArray("/pics/SEA/wave.jpg") << 1;
    QTest::newRow("non-ASCII letters in other case")
        << QByteArray("/pics/\xC3\x84RGER/\xC3\x89t\xC3\xA9.jpg") << 2;
    // Two paths differ only in case; Find returns the first, at 3.
    QTest::newRow("first of two equal paths") << QByteArray("/pics/dup.jpg") << 3;
    // Only whole paths match: a name alone, a folder alone, a longer path or an empty path find
    // nothing.
    QTest::newRow("name alone") << QByteArray("Wave.JPG") << -1;
    QTest::newRow("folder alone") << QByteArray("/Pics/Sea") << -1;
    QTest::newRow("longer path") << QByteArray("/Pics/Sea/Wave.JPG.bak") << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    // ASCII letters match in either case, while the broken byte must match as itself.
    QTest::newRow("broken bytes, other letter case") << QByteArray("/RAW/\xff.jpg") << 5;
    // Both would decode to one replacement character; they are other files.
    QTest::newRow("other broken bytes") << QByteArray("/raw/\xfe.jpg") << -1;
    QTest::newRow("replacement character for broken bytes")
        << QByteArray("/raw/\xef\xbf\xbd.jpg") << -1;
}

void TestPhotoList::find()
{
    QFETCH(QByteArray, path);
    QFETCH(int, index);

    CPhotoList list;
    // Indices 0 to 5 in this order, each appended after a walk.
    const QByteArrayList paths{
        "/Pics/Sea/Shore.jpg", "/Pics/Sea/Wave.JPG", "/pics/\xC3\xA4rger/\xC3\xA9T\xC3\xA9.jpg",
        "/pics/dup.jpg",       "/Pics/DUP.jpg",      "/raw/\xff.jpg"};
    for (const QByteArray& stored : paths)
        QVERIFY(Append(list, stored, 1, 1) >= 0);
    QCOMPARE(list.GetCount(), 6);
    QCOMPARE(list.Find(path), index);
    // The photo page removes by the rule it finds by.
    QCOMPARE(list.Remove(path), index >= 0);
    // A failed Remove leaves all six entries.
    QCOMPARE(list.GetCount(), index >= 0 ? 5 : 6);
}

void TestPhotoList::removeKeepsCursor()
{
    CPhotoList list;
    // Reset and two Nexts put the cursor on p1.
    Fill(list, 4, 2);
    QCOMPARE(list.GetCursor(), 1);
    // The path differs only in case, so the same rule as Find removes p1.
    QVERIFY(list.Remove("/HOME/ann/Pictures/P1.JPG"));
    // The index stays at 1, which now names p2.
    QCOMPARE(list.GetCursor(), 1);
    QCOMPARE(Names(list), (QByteArrayList{"p0.jpg", "p2.jpg", "p3.jpg"}));
    QByteArray path;
    qint32 height = 0;
    qint32 width = 0;
    list.GetCurrent(path, height, width);
    QCOMPARE(path, Path(2));
    QCOMPARE(height, 102);
    // p1 is gone, so a second Remove finds nothing.
    QVERIFY(!list.Remove(Path(1)));
    QCOMPARE(list.GetCount(), 3);
}

void TestPhotoList::retain_data()
{
    QTest::addColumn<int>("photos");  // real photos p0, p1, ... first
    QTest::addColumn<int>("empties"); // then records a short file leaves empty
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("every other shown") << 5 << 0 << QList<int>{0, 2, 4};
    QTest::newRow("all shown") << 3 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("none shown") << 3 << 0 << QList<int>{};
    QTest::newRow("empty list") << 0 << 0 << QList<int>{};
    // Two photos with 1000 blanks behind them; only p1 is kept.
    QTest::newRow("damaged count, empty records") << 2 << 1000 << QList<int>{1};
    QTest::newRow("damaged count at the bound")
        << 1 << int(CPhotoList::kMaxPhotos) - 1 << QList<int>{0};
}

void TestPhotoList::retain()
{
    QFETCH(int, photos);
    QFETCH(int, empties);
    QFETCH(QList<int>, shown);

    CPhotoList list;
    // The loaded count includes the blanks, though no bytes back them.
    QVERIFY(Load(list, ShortFile(photos, empties)));
    QCOMPARE(list.GetCount(), photos + empties);

    // Each photo is asked about once, in order; an empty record never.
    QByteArrayList asked;
    QByteArrayList kept;
    const int nKept = list.Retain([&](const QByteArray& path) {
        asked << path;
        // asked.size() - 1 is the photo's index among those asked so far.
        return shown.contains(asked.size() - 1);
    });
    QByteArrayList expectedAsked;
    for (int i = 0; i < photos; ++i)
        expectedAsked << Path(i);
    QCOMPARE(asked, expectedAsked);
    for (int i : qAsConst(shown))
        kept << "p" + QByteArray::number(i) + ".jpg";
    QCOMPARE(Names(list), kept);
    // Retain returns the number kept, and the blanks are dropped too.
    QCOMPARE(nKept, int(shown.size()));
    // As after a walk: the next Add appends.
    QCOMPARE(list.GetCursor(), list.GetCount() - 1);
}

void TestPhotoList::blankRecordsCountedNotHeld_data()
{
    // On a list loaded from two records under a count of five.
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("position"); // that Add returns
    QTest::addColumn<QByteArrayList>("names");
    QTest::addColumn<int>("held");

    const QByteArray p0 = "p0.jpg", p1 = "p1.jpg", p9 = "p9.jpg", blank;
    // As loaded, the list holds only the two real records.
    QTest::newRow("as loaded") << int(Unchanged) << -1
                               << QByteArrayList{p0, p1, blank, blank, blank} << 2;
    // Removing a blank takes the count to four and leaves the held count at 2.
    QTest::newRow("a blank removed")
        << int(RemoveBlank) << -1 << QByteArrayList{p0, p1, blank, blank} << 2;
    // Appending behind the blanks makes the list hold all six.
    QTest::newRow("added after a walk")
        << int(AppendAfterWalk) << 5 << QByteArrayList{p0, p1, blank, blank, blank, p9} << 6;
    // Going in at 0 holds three, and the blanks behind stay unheld.
    QTest::newRow("added after Reset")
        << int(AddAfterReset) << 0 << QByteArrayList{p9, p0, p1, blank, blank, blank} << 3;
    // After Reset, three Nexts put the cursor on the first blank at 2, so the Add lands at 3 and
    // the list then holds all six.
    QTest::newRow("added among the blanks")
        << int(AddAmongBlanks) << 3 << QByteArrayList{p0, p1, blank, p9, blank, blank} << 6;
}

void TestPhotoList::blankRecordsCountedNotHeld()
{
    QFETCH(int, change);
    QFETCH(int, position);
    QFETCH(QByteArrayList, names);
    QFETCH(int, held);

    const QByteArray file = ShortFile(2, 3);
    CPhotoList list;
    QVERIFY(Load(list, file));
    // A blank reads as an empty record, and its path is the root alone.
    QCOMPARE(list.Find("/"), 2);
    const PHOTOENTRY& blank = list.GetAt(4);
    QCOMPARE(blank.nHeight, 0);
    QCOMPARE(blank.nWidth, 0);
    QCOMPARE(blank.szFolder[0], '\0');
    switch (change) {
    case RemoveBlank:
        // "/" matches the first blank, at 2.
        QVERIFY(list.Remove("/"));
        break;
    case AppendAfterWalk:
        QCOMPARE(Append(list, Path(9), 1, 2), position);
        break;
    case AddAfterReset:
        list.Reset();
        QCOMPARE(list.Add(Path(9), 1, 2), position);
        break;
    case AddAmongBlanks:
        list.Reset();
        for (int i = 0; i < 3; ++i)
            list.Next();
        QCOMPARE(list.Add(Path(9), 1, 2), position);
        break;
    default:
        // Saving writes each blank as 528 zero bytes behind the loaded bytes.
        QCOMPARE(Stored(list), file + QByteArray(3 * 528, '\0'));
        break;
    }
    QCOMPARE(Names(list), names);
    QCOMPARE(list.GetHeldCount(), held);

    // Stored and read back, the list is the same, blanks and all.
    CPhotoList reread;
    // A blank stored as zeros loads back as a blank, so the names match.
    QVERIFY(Load(reread, Stored(list)));
    QCOMPARE(Names(reread), names);
    QCOMPARE(list.GetCount(), int(names.size()));
}

int RunPhotoListTests(int argc, char** argv)
{
    // qExec runs every private slot, each _data slot before its namesake, and returns nonzero if
    // any fails.
    TestPhotoList test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhotoList.moc"
