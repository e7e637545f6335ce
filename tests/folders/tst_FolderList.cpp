/*
 * Checks CFolderList, a list of folder records that it loads from and saves to a file of
 * fixed-size records, keeping a cursor and an unsaved-changes flag. ReadLayout parses saved files
 * on its own, and RecordBytes, Le32 and Le16 build input files byte by byte, so each direction is
 * checked against the layout and not only against the other. Load remembers its path even when it
 * fails, which is how most tests give a list a file before Save. A new list's cursor is 0, Reset
 * puts it at -1 and Next moves it forward.
 */
#include "common/RecordField.h"
#include "tests/support/FileBytes.h"
#include "wizard/folders/CFolderList.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <sys/stat.h>

namespace {
// One record as ReadLayout found it: path and name cut at their first zero byte, and the item read
// as a little-endian 32-bit value.
struct StoredRecord
{
    QByteArray path;
    QByteArray name;
    quint32 item;
};

// Reads a folder list file from its documented layout alone, independently
// of CFolderList, so a fault shared by Save and Load cannot hide.
bool ReadLayout(const QByteArray& bytes, QList<StoredRecord>& records)
{
    // The shortest valid file is the 4-byte count and the 2-byte count of an empty list: 6 bytes.
    if (bytes.size() < 6)
        return false;
    const auto count = qFromLittleEndian<quint32>(bytes.constData());
    int offset = 4;
    // The second count is 16 bits; 0xFFFF in it means a 32-bit count follows, which makes the
    // header 10 bytes.
    quint32 again = qFromLittleEndian<quint16>(bytes.constData() + offset);
    offset += 2;
    if (again == 0xFFFF) {
        if (bytes.size() < 10)
            return false;
        again = qFromLittleEndian<quint32>(bytes.constData() + offset);
        offset += 4;
    }
    // Both counts must agree and the file must end exactly after the records; three records need 6
    // + 3 × 324 = 978 bytes.
    if (again != count || bytes.size() != offset + qsizetype(count) * 324)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        // Each record is 324 bytes: a 260-byte path field, a 60-byte name field at offset 260 and
        // the item at offset 320.
        const char* record = bytes.constData() + offset + qsizetype(i) * 324;
        // qstrnlen stops at the field's end, so a field with no zero byte is read in full and
        // never runs into the next field.
        records.append({QByteArray(record, int(qstrnlen(record, 260))),
                        QByteArray(record + 260, int(qstrnlen(record + 260, 60))),
                        qFromLittleEndian<quint32>(record + 320)});
    }
    return true;
}

// Little-endian encodings for building headers from counts given by value, such as kMaxRecords.
QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray Le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Builds a record the way Save lays it out: zero-filled, so a field shorter than its space ends at
// a zero byte.
QByteArray RecordBytes(const QByteArray& path, const QByteArray& name, quint32 item)
{
    QByteArray record(324, '\0');
    record.replace(0, path.size(), path);
    record.replace(260, name.size(), name);
    qToLittleEndian(item, record.data() + 320);
    return record;
}

struct Entry
{
    QByteArray path;
    QByteArray name;
    quint32 item;
};

// Reads the records through GetEntries as plain bytes, so they compare directly with the
// QByteArray test data.
QList<Entry> Contents(const CFolderList& list)
{
    QList<Entry> entries;
    for (const FolderRecord& record : list.GetEntries())
        entries.append({FieldText(record.path), FieldText(record.name), record.item});
    return entries;
}

// Only the paths, in list order, for checks of which records are left and in what order.
QByteArrayList Paths(const CFolderList& list)
{
    QByteArrayList paths;
    for (const Entry& entry : Contents(list))
        paths.append(entry.path);
    return paths;
}
} // namespace

class tst_FolderList : public QObject
{
    Q_OBJECT

private slots:
    void fileLayout_data();
    void fileLayout();
    void savedListReadsBack();
    void load_data();
    void load();
    void loadFailureKeepsModifiedFlag();
    void saveWithoutChangesLeavesFileAlone();
    void saveFailureKeepsChanges();
    void oversizedFields_data();
    void oversizedFields();
    void iteration();
    void setCurrentNeedsARecord();
    void pathComparison_data();
    void pathComparison();
    void removePathKeepsOrder();
    void removeIf_data();
    void removeIf();
    void setAt_data();
    void setAt();
    void modifiedFlag();
    void assign();

private:
    // One temporary folder serves every test function; each uses its own file name, and the rows
    // of a data-driven test reuse theirs.
    QTemporaryDir m_dir;
};

void tst_FolderList::fileLayout_data()
{
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");

    // The head is the 32-bit count followed by the 16-bit count, both little-endian.
    QTest::newRow("three records") << 3 << QByteArray::fromHex("030000000300") << qint64(978);
    QTest::newRow("empty list") << 0 << QByteArray::fromHex("000000000000") << qint64(6);
    // 65534 still fits the 16-bit count; at 65535 the short count becomes 0xFFFF and a 32-bit
    // count follows, so the header grows from 6 to 10 bytes.
    QTest::newRow("65534 records, short count")
        << 65534 << QByteArray::fromHex("feff0000feff") << qint64(6 + 65534LL * 324);
    QTest::newRow("65535 records, long count")
        << 65535 << QByteArray::fromHex("ffff0000ffffffff0000") << qint64(10 + 65535LL * 324);
}

void tst_FolderList::fileLayout()
{
    QFETCH(int, records);
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);

    const QString path = m_dir.filePath(QStringLiteral("layout.dat"));
    // Rows share the file name, so the previous row's file is removed to make Load meet a missing
    // file.
    QFile::remove(path);
    CFolderList list;
    QVERIFY(!list.Load(path)); // missing file: remembered path, empty list
    // Add returns the index of the new record, so the i-th Add returns i.
    for (int i = 0; i < records; ++i)
        QCOMPARE(list.Add("/p/" + QByteArray::number(i), "n" + QByteArray::number(i), quint32(i)),
                 i);
    if (records == 0) {
        // An empty list is written only after a change.
        list.Add("/x", "x", 0);
        QVERIFY(list.RemovePath("/x"));
    }
    QVERIFY(list.Save());

    const QByteArray bytes = ReadAll(path);
    QCOMPARE(qint64(bytes.size()), size);
    QCOMPARE(bytes.left(head.size()), head);
    QList<StoredRecord> stored;
    // Reading the bytes with ReadLayout rather than Load checks the layout itself.
    QVERIFY(ReadLayout(bytes, stored));
    QCOMPARE(stored.size(), records);
    if (records > 0) {
        QCOMPARE(stored.last().path, "/p/" + QByteArray::number(records - 1));
        QCOMPARE(stored.last().item, quint32(records - 1));
    }
}

void tst_FolderList::savedListReadsBack()
{
    const QString path = m_dir.filePath(QStringLiteral("roundtrip.dat"));
    // Covers the root, an empty name, non-ASCII bytes, bytes that are not valid UTF-8, the largest
    // item, and the longest path (259 bytes) and name (59 bytes) that still leave room for a
    // terminating zero in their fields.
    const QList<Entry> entries = {
        {"/", "", 0},
        {"/home/ann/Pictures", "Pictures", 0x12345678},
        {"/media/fotos/\xc3\x84rger", "\xc3\x84rger", 7},
        {"/srv/\xff\xfe-raw", "\xff\xfe-raw", 0xFFFFFFFF},
        {"/" + QByteArray(258, 'a'), QByteArray(59, 'b'), 1},
    };
    CFolderList list;
    // Loading a file that is not there yet only sets the path Save writes to; the result is not
    // needed.
    list.Load(path);
    for (const Entry& entry : entries)
        QVERIFY(list.Add(entry.path, entry.name, entry.item) >= 0);
    QVERIFY(list.Save());
    // A successful Save clears the modified flag.
    QVERIFY(!list.IsModified());

    QList<StoredRecord> stored;
    QVERIFY(ReadLayout(ReadAll(path), stored));
    QCOMPARE(stored.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(stored.at(i).path, entries.at(i).path);
        QCOMPARE(stored.at(i).name, entries.at(i).name);
        QCOMPARE(stored.at(i).item, entries.at(i).item);
    }

    // A fresh list reads the file back, and a successful Load leaves it unmodified.
    CFolderList loaded;
    QVERIFY(loaded.Load(path));
    QVERIFY(!loaded.IsModified());
    const QList<Entry> back = Contents(loaded);
    QCOMPARE(back.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(back.at(i).path, entries.at(i).path);
        QCOMPARE(back.at(i).name, entries.at(i).name);
        QCOMPARE(back.at(i).item, entries.at(i).item);
    }
}

void tst_FolderList::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("firstPath");

    // One complete 324-byte record whose path is "/photos/one".
    const QByteArray one = RecordBytes("/photos/one", "one", 3);
    QTest::newRow("zero-byte file") << QByteArray() << false << 0 << QByteArray();
    // A file that ends before its first count is complete fails and leaves the list empty.
    QTest::newRow("ends inside the first count")
        << QByteArray::fromHex("0300") << false << 0 << QByteArray();
    QTest::newRow("ends inside the second count")
        << QByteArray::fromHex("0300000003") << false << 3 << QByteArray();
    // Records the file holds no byte of are not made up as unnamed folders.
    QTest::newRow("count 0") << QByteArray::fromHex("000000000000") << true << 0 << QByteArray();
    QTest::newRow("counts without records")
        << QByteArray::fromHex("030000000300") << true << 0 << QByteArray();
    QTest::newRow("one of three records")
        << QByteArray::fromHex("030000000300") + one << true << 1 << QByteArray("/photos/one");
    // The header asks for three records; one full record and 323 bytes of a second follow, so the
    // cut second record is kept, padded with zeros, and the third, with no byte present, is not.
    QTest::newRow("count one more than the bytes hold")
        << QByteArray::fromHex("030000000300") + one + QByteArray(323, 0) << true << 2
        << QByteArray("/photos/one");
    // Five bytes of a record give a record whose path is those five bytes; the rest of it reads as
    // zeros.
    QTest::newRow("record cut inside its path")
        << QByteArray::fromHex("010000000100") + one.left(5) << true << 1 << QByteArray("/phot");
    // A count equal to kMaxRecords is accepted even with no record bytes after the 10-byte header,
    // and yields an empty list.
    QTest::newRow("262144 records in 10 bytes")
        << Le32(CFolderList::kMaxRecords) + Le16(0xFFFF) + Le32(CFolderList::kMaxRecords) << true
        << 0 << QByteArray();
    QTest::newRow("complete list")
        << QByteArray::fromHex("010000000100") + one << true << 1 << QByteArray("/photos/one");
    QTest::newRow("long count form") << QByteArray::fromHex("01000000ffff01000000") + one << true
                                     << 1 << QByteArray("/photos/one");
    // The first count says five, the second one; the single record after the header is read, so
    // the second count decides.
    QTest::newRow("second count decides the size")
        << QByteArray::fromHex("050000000100") + one << true << 1 << QByteArray("/photos/one");
    // A first count above the bound fails even when the second count is 0.
    QTest::newRow("count of two billion")
        << QByteArray::fromHex("ffffff7f0000") << false << 0 << QByteArray();
    QTest::newRow("second count of sixteen million")
        << QByteArray::fromHex("01000000ffffffffff00") << false << 0 << QByteArray();
    // kMaxRecords + 1 in both counts is refused, so kMaxRecords is the largest count Load takes.
    QTest::newRow("one above the bound")
        << Le32(CFolderList::kMaxRecords + 1) + Le16(0xFFFF) + Le32(CFolderList::kMaxRecords + 1)
        << false << 0 << QByteArray();
}

void tst_FolderList::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, result);
    QFETCH(int, count);
    QFETCH(QByteArray, firstPath);

    const QString path = m_dir.filePath(QStringLiteral("load.dat"));
    QVERIFY(WriteAll(path, bytes));
    CFolderList list;
    list.Add("/left/over", "left", 1); // Load must empty the list first
    QCOMPARE(list.Load(path), result);
    QCOMPARE(list.GetFilePath(), path);
    QCOMPARE(list.GetCount(), count);
    // Only a successful Load clears the flag that the Add above set.
    if (result)
        QVERIFY(!list.IsModified());
    const QList<Entry> entries = Contents(list);
    // Any record after the first comes from a cut or absent record, so its path and name must be
    // empty and its item 0.
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries.at(i).path, i == 0 ? firstPath : QByteArray());
        if (i > 0) {
            QCOMPARE(entries.at(i).name, QByteArray());
            QCOMPARE(entries.at(i).item, 0u);
        }
    }
}

void tst_FolderList::loadFailureKeepsModifiedFlag()
{
    // A list that cannot be read is no reason to forget unsaved changes, nor
    // may a FIFO or a folder in the list's place make Load wait or succeed.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.dat"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A missing file, the temporary folder itself and the FIFO.
    for (const QString& path :
         {m_dir.filePath(QStringLiteral("missing.dat")), m_dir.path(), fifo}) {
        CFolderList list;
        list.Add("/a", "a", 0);
        QVERIFY(!list.Load(path));
        // Load empties the list before it fails, yet keeps the modified flag the Add set.
        QCOMPARE(list.GetCount(), 0);
        QVERIFY(list.IsModified());
    }
}

void tst_FolderList::saveWithoutChangesLeavesFileAlone()
{
    // Bytes Save would never write (a stale item, garbage after the zero)
    // show that the file was not rewritten.
    const QString path = m_dir.filePath(QStringLiteral("untouched.dat"));
    QByteArray record = RecordBytes("/photos", "photos", 0xABCDEF01);
    // Byte 200 lies in the path field after "/photos" and its zero, where Save would write only
    // zeros.
    record[200] = 'x';
    const QByteArray bytes = QByteArray::fromHex("010000000100") + record;
    QVERIFY(WriteAll(path, bytes));
    // Moving the file's time three days back makes a rewrite show even if it wrote the same bytes.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QDateTime before = QFileInfo(path).lastModified();

    CFolderList list;
    QVERIFY(list.Load(path));
    list.Reset();
    // Reading and moving the cursor are not changes, so Save has nothing to write and still
    // succeeds.
    QVERIFY(list.Next());
    QVERIFY(list.Save());
    CFolderList copy;
    // Assign copies the unmodified state as well, so the copy's Save writes nothing either.
    copy.Assign(list);
    QVERIFY(copy.Save());

    QCOMPARE(ReadAll(path), bytes);
    QCOMPARE(QFileInfo(path).lastModified(), before);
}

void tst_FolderList::saveFailureKeepsChanges()
{
    // The parent folder does not exist, so Save cannot create the file.
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/list.dat"));
    CFolderList list;
    list.Load(path);
    list.Add("/a", "a", 0);
    QVERIFY(!list.Save());
    QVERIFY(list.IsModified());
    QVERIFY(!QFile::exists(path));
}

void tst_FolderList::oversizedFields_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QByteArray>("storedName");

    // 1 + 258 = 259 bytes, the most a 260-byte path field holds with its terminating zero; one
    // more byte is refused.
    const QByteArray longest = "/" + QByteArray(258, 'p');
    QTest::newRow("259-byte path") << longest << QByteArray("n") << true << QByteArray("n");
    QTest::newRow("260-byte path refused")
        << longest + "p" << QByteArray("n") << false << QByteArray();
    // A path is refused, never cut, when it is too long or holds a zero byte, whereas a name is
    // cut.
    QTest::newRow("path with a zero byte refused")
        << QByteArray("/a\0b", 4) << QByteArray("n") << false << QByteArray();
    QTest::newRow("59-byte name") << QByteArray("/a") << QByteArray(59, 'n') << true
                                  << QByteArray(59, 'n');
    // A name longer than 59 bytes is cut to 59.
    QTest::newRow("70-byte name cut at 59")
        << QByteArray("/a") << QByteArray(70, 'n') << true << QByteArray(59, 'n');
    // 58 ASCII bytes and a two-byte letter: the letter would be split.
    QTest::newRow("cut before a split character")
        << QByteArray("/a") << QByteArray(58, 'n') + "\xc3\xa4" << true << QByteArray(58, 'n');
    // 57 ASCII bytes and a two-byte letter make exactly 59 bytes.
    QTest::newRow("character ending at byte 59 kept")
        << QByteArray("/a") << QByteArray(57, 'n') + "\xc3\xa4z" << true
        << QByteArray(57, 'n') + "\xc3\xa4";
    // 56 ASCII bytes and a four-byte character would need 60 bytes, so the whole character is
    // dropped.
    QTest::newRow("four-byte character at the edge")
        << QByteArray("/a") << QByteArray(56, 'n') + "\xf0\x9f\x93\xb7" << true
        << QByteArray(56, 'n');
    QTest::newRow("name ends at a zero byte")
        << QByteArray("/a") << QByteArray("ab\0cd", 5) << true << QByteArray("ab");
}

void tst_FolderList::oversizedFields()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, name);
    QFETCH(bool, kept);
    QFETCH(QByteArray, storedName);

    CFolderList added;
    // Add returns 0 for the new record or -1 for a refused path, in which case nothing is added
    // and the list stays unmodified.
    QCOMPARE(added.Add(path, name, 9), kept ? 0 : -1);
    QCOMPARE(added.GetCount(), kept ? 1 : 0);
    QCOMPARE(added.IsModified(), kept);

    CFolderList overwritten;
    overwritten.Add("/old", "old", 1);
    // Loading a missing file empties the list, so after the next Add it holds one record that the
    // cursor can be put on.
    overwritten.Load(m_dir.filePath(QStringLiteral("absent.dat")));
    overwritten.Add("/old", "old", 1);
    overwritten.Reset();
    overwritten.Next();
    // SetCurrent applies the same checks as Add and returns the cursor's index, or -1.
    QCOMPARE(overwritten.SetCurrent(path, name, 9), kept ? 0 : -1);

    for (CFolderList* list : {&added, &overwritten}) {
        const QList<Entry> entries = Contents(*list);
        if (kept) {
            QCOMPARE(entries.last().path, path);
            QCOMPARE(entries.last().name, storedName);
            QCOMPARE(entries.last().item, 9u);
        } else if (!entries.isEmpty()) {
            QCOMPARE(entries.last().path, QByteArray("/old"));
            QCOMPARE(entries.last().name, QByteArray("old"));
        }
    }
}

void tst_FolderList::iteration()
{
    CFolderList list;
    // A new list's cursor is 0 even with no records, and Next on an empty list leaves it there.
    QCOMPARE(list.GetCursor(), 0);
    QVERIFY(!list.Next()); // empty list
    QCOMPARE(list.GetCursor(), 0);

    list.Add("/a", "A", 1);
    list.Add("/b", "B", 2);
    list.Reset();
    // Reset puts the cursor before the first record.
    QCOMPARE(list.GetCursor(), -1);
    QByteArray path = "untouched";
    QByteArray name = "untouched";
    quint32 item = 77;
    // With the cursor at -1 GetCurrent returns -1 and leaves its out-parameters as they were.
    QCOMPARE(list.GetCurrent(path, name, item), -1);
    QCOMPARE(path, QByteArray("untouched"));
    QCOMPARE(item, 77u);

    QVERIFY(list.Next());
    QCOMPARE(list.GetCurrent(path, name, item), 0);
    QCOMPARE(path, QByteArray("/a"));
    QVERIFY(list.Next());
    QCOMPARE(list.GetCurrent(path, name, item), 1);
    QCOMPARE(name, QByteArray("B"));
    QCOMPARE(item, 2u);
    // Next at the last record returns false and leaves the cursor on that record.
    QVERIFY(!list.Next());
    QCOMPARE(list.GetCursor(), 1);
}

void tst_FolderList::setCurrentNeedsARecord()
{
    CFolderList list;
    list.Load(m_dir.filePath(QStringLiteral("absent.dat")));
    QCOMPARE(list.SetCurrent("/a", "a", 0), -1); // cursor 0 of an empty list
    // A refused SetCurrent is not a change.
    QVERIFY(!list.IsModified());
    list.Add("/a", "a", 0);
    list.Reset();
    QCOMPARE(list.SetCurrent("/b", "b", 0), -1); // before the first record
    list.Next();
    // With the cursor on record 0 SetCurrent replaces its path, name and item in place instead of
    // adding a record.
    QCOMPARE(list.SetCurrent("/b", "b", 5), 0);
    QCOMPARE(list.FindPath("/b"), 0);
    QCOMPARE(list.GetCount(), 1);
}

void tst_FolderList::pathComparison_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("asked");
    QTest::addColumn<bool>("same");

    // Paths match regardless of letter case, also for letters outside ASCII.
    QTest::newRow("ASCII letter case")
        << QByteArray("/home/Ann/Photos") << QByteArray("/HOME/ann/photos") << true;
    QTest::newRow("accented letter case")
        << QByteArray("/fotos/\xc3\x84rger") << QByteArray("/FOTOS/\xc3\xa4RGER") << true;
    QTest::newRow("Greek letter case")
        << QByteArray("/\xce\xb1\xce\xb2") << QByteArray("/\xce\x91\xce\x92") << true;
    QTest::newRow("different folder")
        << QByteArray("/home/ann/photos") << QByteArray("/home/ann/photo") << false;
    // A trailing separator is not stripped, so it makes a different path.
    QTest::newRow("trailing separator differs")
        << QByteArray("/home/ann") << QByteArray("/home/ann/") << false;
    // Bytes that do not decode still match when they are equal, while the letters around them
    // match regardless of case.
    QTest::newRow("same undecodable bytes")
        << QByteArray("/raw/\xff") << QByteArray("/RAW/\xff") << true;
    // Both decode to one replacement character; they are different folders.
    QTest::newRow("different undecodable bytes")
        << QByteArray("/raw/\xff") << QByteArray("/raw/\xfe") << false;
    // A bad byte does not match the encoded replacement character either.
    QTest::newRow("undecodable against its look-alike")
        << QByteArray("/raw/\xff") << QByteArray("/raw/\xef\xbf\xbd") << false;
}

void tst_FolderList::pathComparison()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, asked);
    QFETCH(bool, same);

    CFolderList list;
    // A first record puts the tested one at index 1, so a match cannot be mistaken for index 0.
    list.Add("/other", "other", 0);
    list.Add(stored, "x", 0);
    // FindPath returns the index of the match, or -1.
    QCOMPARE(list.FindPath(asked), same ? 1 : -1);
    list.Reset();
    QCOMPARE(list.SeekPath(asked), same);
    // SeekPath moves the cursor onto the match; on a miss the cursor stays at -1, where Reset put
    // it.
    QCOMPARE(list.GetCursor(), same ? 1 : -1);
    QCOMPARE(list.RemovePath(asked), same);
    // RemovePath removes a record only on a match.
    QCOMPARE(list.GetCount(), same ? 1 : 2);
}

void tst_FolderList::removePathKeepsOrder()
{
    CFolderList list;
    for (const char* path : {"/a", "/b", "/c", "/B"})
        list.Add(path, "", 0);
    QVERIFY(list.RemovePath("/b")); // the first of the two
    const QList<Entry> entries = Contents(list);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).path, QByteArray("/a"));
    QCOMPARE(entries.at(1).path, QByteArray("/c"));
    // The records after the removed one keep their order.
    QCOMPARE(entries.at(2).path, QByteArray("/B"));
}

void tst_FolderList::removeIf_data()
{
    QTest::addColumn<QByteArrayList>("stored");
    QTest::addColumn<QList<quint32>>("removedItems"); // records go by their item field
    QTest::addColumn<QByteArrayList>("kept");
    const QByteArrayList four{"/a", "/b", "/c", "/d"};
    // Item 9 belongs to no record, so nothing is removed.
    QTest::newRow("none") << four << QList<quint32>{9} << four;
    QTest::newRow("one inside") << four << QList<quint32>{2} << QByteArrayList{"/a", "/c", "/d"};
    QTest::newRow("first and last") << four << QList<quint32>{1, 4} << QByteArrayList{"/b", "/c"};
    QTest::newRow("every other") << four << QList<quint32>{1, 3} << QByteArrayList{"/b", "/d"};
    QTest::newRow("all") << four << QList<quint32>{1, 2, 3, 4} << QByteArrayList{};
    QTest::newRow("empty list") << QByteArrayList{} << QList<quint32>{1} << QByteArrayList{};
}

void tst_FolderList::removeIf()
{
    QFETCH(QByteArrayList, stored);
    QFETCH(QList<quint32>, removedItems);
    QFETCH(QByteArrayList, kept);
    const QString path = m_dir.filePath(QStringLiteral("removeif.dat"));
    CFolderList list;
    // SetFilePath gives the list a file without Load, and the Save before RemoveIf clears the
    // modified flag.
    list.SetFilePath(path);
    for (int i = 0; i < stored.size(); ++i)
        list.Add(stored[i], "n" + stored[i], quint32(i + 1));
    QVERIFY(list.Save());

    QList<quint32> asked;
    const int removed = list.RemoveIf([&](const FolderRecord& record) {
        asked.append(record.item);
        return removedItems.contains(record.item);
    });
    QCOMPARE(removed, stored.size() - kept.size());
    QCOMPARE(asked.size(), stored.size()); // one pass, each record once
    QCOMPARE(Paths(list), kept);
    // After RemoveIf the cursor is on the last remaining record, or -1 when none is left.
    QCOMPARE(list.GetCursor(), kept.size() - 1);
    // Only a removal is a change worth saving; what is saved is what is left.
    QCOMPARE(list.IsModified(), removed > 0);
    QVERIFY(list.Save());
    QList<StoredRecord> records;
    QVERIFY(ReadLayout(ReadAll(path), records));
    QCOMPARE(records.size(), kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        QCOMPARE(records[i].path, kept[i]);
        QCOMPARE(records[i].name, "n" + kept[i]);
    }
}

void tst_FolderList::setAt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("result");
    QTest::newRow("first") << 0 << QByteArray("/x") << 0;
    QTest::newRow("last") << 2 << QByteArray("/x") << 2;
    // The index must lie in 0 to GetCount() - 1.
    QTest::newRow("before the list") << -1 << QByteArray("/x") << -1;
    QTest::newRow("past the list") << 3 << QByteArray("/x") << -1;
    // 1 + 259 = 260 bytes leave no room for the terminating zero.
    QTest::newRow("path too long") << 1 << "/" + QByteArray(259, 'x') << -1;
    QTest::newRow("path with a zero") << 1 << QByteArray("/x\0y", 4) << -1;
}

void tst_FolderList::setAt()
{
    QFETCH(int, index);
    QFETCH(QByteArray, path);
    QFETCH(int, result);
    CFolderList list;
    list.SetFilePath(m_dir.filePath(QStringLiteral("setat.dat")));
    for (const char* stored : {"/a", "/b", "/c"})
        list.Add(stored, "", 0);
    // Saving clears the modified flag, so the flag afterwards shows only what SetAt did.
    QVERIFY(list.Save());
    CFolderList before;
    // A copy taken before SetAt, to show that a refused SetAt changes no path.
    before.Assign(list);
    list.Reset();
    list.Next();

    // SetAt returns the index it wrote, or -1.
    QCOMPARE(list.SetAt(index, path, "named", 7), result);
    QCOMPARE(list.GetCursor(), 0); // the cursor stays where it was
    QCOMPARE(list.GetCount(), 3);
    QCOMPARE(list.IsModified(), result >= 0);
    if (result < 0) {
        QCOMPARE(Paths(list), Paths(before));
        return;
    }
    const QList<Entry> entries = Contents(list);
    QCOMPARE(entries[index].path, path);
    QCOMPARE(entries[index].name, QByteArray("named"));
    QCOMPARE(entries[index].item, 7u);
}

void tst_FolderList::modifiedFlag()
{
    const QString path = m_dir.filePath(QStringLiteral("modified.dat"));
    CFolderList list;
    // A new list starts unmodified.
    QVERIFY(!list.IsModified());
    list.Load(path);
    list.Add("/a", "a", 0);
    QVERIFY(list.IsModified());
    QVERIFY(list.Save());
    QVERIFY(!list.IsModified());

    // Lookups, moving the cursor and reading the current record change nothing.
    QVERIFY(!list.RemovePath("/none"));
    QVERIFY(!list.SeekPath("/none"));
    // FindPath ignores letter case, so "/A" finds "/a".
    QCOMPARE(list.FindPath("/A"), 0);
    list.Reset();
    list.Next();
    QByteArray p, n;
    quint32 i;
    list.GetCurrent(p, n, i);
    QVERIFY(!list.IsModified());

    // The same path with a new name still counts as a change.
    QCOMPARE(list.SetCurrent("/a", "renamed", 0), 0);
    QVERIFY(list.IsModified());
    // Reloading the file drops the unsaved rename and clears the flag.
    QVERIFY(list.Load(path));
    QVERIFY(!list.IsModified());
    QVERIFY(list.RemovePath("/a"));
    QVERIFY(list.IsModified());
}

void tst_FolderList::assign()
{
    const QString path = m_dir.filePath(QStringLiteral("assigned.dat"));
    CFolderList source;
    source.Load(path);
    source.Add("/a", "a", 1);
    source.Add("/b", "b", 2);
    source.Reset();
    source.Next();
    // The source's cursor is now on index 1.
    source.Next();

    CFolderList copy;
    copy.Add("/old", "old", 0);
    // Assign replaces the copy's own record with the source's records, file path and modified
    // flag.
    copy.Assign(source);
    QCOMPARE(copy.GetCount(), 2);
    QCOMPARE(copy.GetFilePath(), path);
    QVERIFY(copy.IsModified());
    // The cursor is not copied; the copy's is 0.
    QCOMPARE(copy.GetCursor(), 0);

    // A copy is independent of its source.
    copy.RemovePath("/a");
    QCOMPARE(source.GetCount(), 2);

    CFolderList clean;
    clean.Load(m_dir.filePath(QStringLiteral("absent.dat")));
    // Assigning an unmodified, empty list clears both the copy's records and its flag.
    copy.Assign(clean);
    QVERIFY(!copy.IsModified());
    QCOMPARE(copy.GetCount(), 0);
}

QTEST_GUILESS_MAIN(tst_FolderList)
#include "tst_FolderList.moc"
