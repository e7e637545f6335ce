/*
 * Checks CPhotoDoc's settings file against a byte layout that the helpers here build by hand. The
 * layout is, in file order: the frame, pin, schedule, colours, a length-prefixed pattern, a
 * reserved word, the magic number and sixteen custom colours, then a photo count and 528-byte
 * records. The slots save documents and compare the bytes with that layout, and they load
 * hand-made files back. Damaged, truncated and random files are loaded too: a failure must leave
 * the factory settings, and a success must save and reload unchanged. Save is made to fail through
 * a missing folder, a read-only folder and a file-size limit, and each time the earlier file must
 * stay exactly as it was.
 */
#include "tests/document/ByteWriter.h"
#include "tests/document/MemoryLimit.h"
#include "wizard/document/CArchive.h"
#include "wizard/document/CPhotoDoc.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Values unlike the factory ones, one per field, so that a field read or
// written in the wrong place shows.
struct Fields
{
    CRect frame{10, 20, 810, 620};
    qint32 pin = ID_PIN_BOTTOM_RIGHT;
    qint32 schedule = SCHED_FIRST_DAILY;
    qint32 interval = 17;
    qint32 unit = 0;
    qint32 transition = 0;
    COLORREF frameColor = 0x00112233;
    COLORREF customEntry = 0x00445566;
    qint32 background = BK_PATTERN;
    COLORREF solid = 0x00778899;
    QByteArray pattern = "/home/ann/Patterns/tiles.png";
    // Apply has no way to set this word, so only files written by hand carry it; a saved document
    // writes its own.
    qint32 reserved = 0x13572468;
    // Starts at the real constant so that files built from these fields load; the wrong-magic row
    // changes only this.
    qint32 magic = CPhotoDoc::kMagic;
    COLORREF custom[16];

    // Each custom colour is 0x00010203 times (i + 1), from 0x00010203 up to 0x00102030 at i = 15,
    // so none is zero and no two are equal.
    Fields()
    {
        for (int i = 0; i < 16; ++i)
            custom[i] = COLORREF(0x00010203 * (i + 1));
    }
};

// The stored string in its single-byte form, written out by hand.
QByteArray StoredString(const QByteArray& text)
{
    ByteWriter out;
    // Lengths below 255 take one byte. Up to 65533, the escape 0xFF is followed by a 16-bit
    // length; that length stays below 0xFFFE, the 16-bit-character marker, and 0xFFFF, which
    // announces a 32-bit length. Example: 300 bytes give FF, then 300 as 16 bits, then the text,
    // 303 bytes in all.
    if (text.size() < 255)
        out.U8(quint8(text.size()));
    else if (text.size() < 65534)
        out.U8(0xFF).U16(quint16(text.size()));
    else
        out.U8(0xFF).U16(0xFFFF).U32(quint32(text.size()));
    return out.Raw(text).bytes;
}

QByteArray StoredCount(quint32 count)
{
    // Counts below 0xFFFF take two bytes; 0xFFFF itself and above take the escape plus a 32-bit
    // count, so 65535 photos need six bytes.
    return count < 0xFFFF ? ByteWriter().U16(quint16(count)).bytes
                          : ByteWriter().U16(0xFFFF).U32(count).bytes;
}

// Everything in front of the photo count.
QByteArray Header(const Fields& f, const QByteArray& storedPattern)
{
    // Offsets follow from the widths: the frame at 0, the pin at 16, the schedule words at 20 to
    // 32 and the colours and background at 36 to 48. The stored pattern starts at 52; with p its
    // size, the reserved word sits at 52+p, the magic at 56+p and the sixteen colours run up to
    // 124+p, where the count begins.
    ByteWriter out;
    out.I32(f.frame.left).I32(f.frame.top).I32(f.frame.right).I32(f.frame.bottom);
    out.I32(f.pin).I32(f.schedule).I32(f.interval).I32(f.unit).I32(f.transition);
    out.U32(f.frameColor).U32(f.customEntry).I32(f.background).U32(f.solid);
    out.Raw(storedPattern).I32(f.reserved).I32(f.magic);
    for (COLORREF color : f.custom)
        out.U32(color);
    return out.bytes;
}

QByteArray Header(const Fields& f)
{
    // Single-byte pattern form; the two-argument overload lets a row put in another encoding or a
    // damaged length.
    return Header(f, StoredString(f.pattern));
}

QByteArray PhotoPath(int i)
{
    // Every path has a folder and a name, so it splits at its last slash the way the list splits
    // what Add receives.
    return "/home/ann/Pictures/Trip " + QByteArray::number(i) + "/IMG_" +
           QByteArray::number(1000 + i) + ".JPG";
}

// One record as the layout gives it; `filler` goes after each text's zero,
// where the bytes carry no meaning but must survive a load and save.
QByteArray Record(int i, char filler = '\0')
{
    const QByteArray path = PhotoPath(i);
    const qsizetype slash = path.lastIndexOf('/');
    // Filled first, so every byte after a text's zero, up to the end of its field, holds the
    // filler.
    QByteArray record(528, filler);
    const QByteArray name = path.mid(slash + 1) + '\0';
    const QByteArray folder = path.left(slash) + '\0';
    std::memcpy(record.data(), name.constData(), size_t(name.size()));
    // The folder field starts at 260, behind the 260-byte name field.
    std::memcpy(record.data() + 260, folder.constData(), size_t(folder.size()));
    // Height 300+i and width 400+i at 520 and 524, the same values Apply adds.
    const QByteArray sizes = ByteWriter().I32(300 + i).I32(400 + i).bytes;
    std::memcpy(record.data() + 520, sizes.constData(), 8);
    return record;
}

QByteArray Records(int count, char filler = '\0')
{
    QByteArray records;
    // 65535 records come to 34,602,480 bytes, so the space is reserved once.
    records.reserve(qsizetype(count) * 528);
    for (int i = 0; i < count; ++i)
        records += Record(i, filler);
    return records;
}

QByteArray File(const Fields& f, int photos, char filler = '\0')
{
    // A whole file: header, count, then one record per photo.
    return Header(f) + StoredCount(quint32(photos)) + Records(photos, filler);
}

void Apply(CPhotoDoc& doc, const Fields& f, int photos)
{
    // Neither the reserved word nor the magic is applied: a saved document writes its own reserved
    // word and the fixed magic.
    doc.SetFrameRect(f.frame);
    doc.SetPinCorner(f.pin);
    doc.SetSchedule(f.schedule, f.interval, f.unit);
    doc.SetTransition(f.transition);
    doc.SetFrameColor(f.frameColor);
    doc.m_crCustomEntry = f.customEntry;
    doc.SetBackground(f.background);
    doc.SetSolidColor(f.solid);
    doc.SetPattern(f.pattern);
    for (int i = 0; i < 16; ++i)
        doc.m_crCustom[i] = f.custom[i];
    // With the cursor kept on the last entry every Add appends.
    doc.m_photos.Reset();
    while (doc.m_photos.Next()) {
    }
    // Add goes in behind the cursor and returns its position; Next then moves the cursor onto the
    // new entry, so the next Add lands behind it again and photo i ends at index i.
    for (int i = 0; i < photos; ++i) {
        QCOMPARE(doc.m_photos.Add(PhotoPath(i), 300 + i, 400 + i), i);
        doc.m_photos.Next();
    }
}

// Compares every stored setting but the photos and the reserved word.
void CompareSettings(const CPhotoDoc& doc, const Fields& f)
{
    QCOMPARE(doc.GetFrameRect(), f.frame);
    QCOMPARE(doc.GetPinCorner(), f.pin);
    qint32 schedule = 0;
    qint32 interval = 0;
    qint32 unit = 0;
    doc.GetSchedule(schedule, interval, unit);
    QCOMPARE(schedule, f.schedule);
    QCOMPARE(interval, f.interval);
    QCOMPARE(unit, f.unit);
    QCOMPARE(doc.GetTransition(), f.transition);
    QCOMPARE(doc.GetFrameColor(), f.frameColor);
    QCOMPARE(doc.m_crCustomEntry, f.customEntry);
    QCOMPARE(doc.GetBackground(), f.background);
    QCOMPARE(doc.GetSolidColor(), f.solid);
    QCOMPARE(doc.GetPattern(), f.pattern);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(doc.m_crCustom[i], f.custom[i]);
    // The current wallpaper is never stored; callers set it before Load or SetDefaults, so an
    // empty value shows that the call cleared it.
    QCOMPARE(doc.GetCurrentWallpaper(), QByteArray());
}

Fields Factory()
{
    // Starts from Fields so the magic stays kMagic; every other field is overwritten with the
    // value a fresh document reports.
    Fields f;
    f.frame = CRect{0, 0, 200, 200};
    f.pin = 32813;
    f.schedule = 1020;
    f.interval = 2;
    f.unit = 1;
    f.transition = 1;
    f.frameColor = 0;
    f.customEntry = 0x504080;
    f.background = 1042;
    f.solid = 0x008000;
    f.pattern = QByteArray();
    f.reserved = 0;
    for (COLORREF& color : f.custom)
        color = 0;
    return f;
}

void CompareFactory(const CPhotoDoc& doc)
{
    CompareSettings(doc, Factory());
    // Checked only here: SetDefaults keeps the photos, so the check cannot sit in CompareSettings.
    QCOMPARE(doc.GetReserved(), 0);
    QCOMPARE(doc.m_photos.GetCount(), 0);
}

// What the document would write now, without touching its file.
QByteArray Stored(CPhotoDoc& doc)
{
    // Serializes into memory, so the saved form can be compared without touching the document's
    // path; the "failed" marker makes any such comparison fail.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(buffer, CArchive::Store);
    if (!doc.Serialize(archive) || !archive.Flush())
        return QByteArray("failed");
    return buffer.data();
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    // True only when every byte went out; Truncate drops what an earlier round left.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // The marker makes a comparison with expected bytes fail rather than match an empty read.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// A document that differs from the factory settings everywhere, as one
// that was used before a failed load would.
void MakeDirty(CPhotoDoc& doc)
{
    // Two photos and a current wallpaper, on top of every setting differing from Factory.
    Apply(doc, Fields(), 2);
    doc.SetCurrentWallpaper("/home/ann/wall.htm");
}
} // namespace

class TestPhotoDoc : public QObject
{
    Q_OBJECT

private slots:
    void factorySettings();
    void setAndReload();
    void saveWritesTheLayout_data();
    void saveWritesTheLayout();
    void loadAndSaveKeepEveryByte_data();
    void loadAndSaveKeepEveryByte();
    void loadFailsToFactorySettings_data();
    void loadFailsToFactorySettings();
    void shortRecordsStayZero_data();
    void shortRecordsStayZero();
    void truncatedAtEveryLength();
    void garbageNeverCrashes();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
};

void TestPhotoDoc::factorySettings()
{
    // A path whose folder does not exist: construction alone gives factory values with the cursor
    // at 0.
    CPhotoDoc doc(QStringLiteral("/nowhere/lastrn.dat"));
    CompareFactory(doc);
    QCOMPARE(doc.GetPath(), QStringLiteral("/nowhere/lastrn.dat"));
    QCOMPARE(doc.m_photos.GetCursor(), 0);

    MakeDirty(doc);
    // Resets every setting that MakeDirty changed, including the current wallpaper.
    doc.SetDefaults();
    CompareSettings(doc, Factory());
    // The photos are not a setting: SetDefaults keeps them.
    QCOMPARE(doc.m_photos.GetCount(), 2);
}

void TestPhotoDoc::setAndReload()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));
    const Fields f;
    {
        CPhotoDoc doc(path);
        Apply(doc, f, 3);
        QVERIFY(doc.Save());
    }
    // A second document on the same path, created after the first has gone out of scope; the
    // wallpaper set here must be cleared by Load.
    CPhotoDoc doc(path);
    doc.SetCurrentWallpaper("/home/ann/wall.htm");
    QVERIFY(doc.Load());
    CompareSettings(doc, f);
    QCOMPARE(doc.m_photos.GetCount(), 3);
    // After Reset, each Next steps to the next photo, starting at the first.
    doc.m_photos.Reset();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(doc.m_photos.Next());
        QByteArray photo;
        qint32 height = 0;
        qint32 width = 0;
        doc.m_photos.GetCurrent(photo, height, width);
        QCOMPARE(photo, PhotoPath(i));
        QCOMPARE(height, 300 + i);
        QCOMPARE(width, 400 + i);
    }
}

void TestPhotoDoc::saveWritesTheLayout_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("photos");
    QTest::addColumn<int>("size");

    // Empty pattern: 124 + 1 + 2 + 3×528 = 1711 bytes.
    QTest::newRow("3 photos, empty pattern") << QByteArray() << 3 << 1711;
    // 254 is the longest text that still takes a one-byte length, so p = 255.
    QTest::newRow("254-byte pattern") << QByteArray(254, 'p') << 1 << 124 + 255 + 2 + 528;
    // 300 needs FF plus a 16-bit length, so p = 303 and there are no records.
    QTest::newRow("300-byte pattern") << QByteArray(300, 'q') << 0 << 124 + 303 + 2;
    // 65535 photos need the six-byte count, and the 8-byte pattern gives p = 9.
    QTest::newRow("65535 photos") << QByteArray("/p/a.png") << 65535 << 124 + 9 + 6 + 65535 * 528;
}

void TestPhotoDoc::saveWritesTheLayout()
{
    QFETCH(QByteArray, pattern);
    QFETCH(int, photos);
    QFETCH(int, size);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));
    Fields f;
    f.pattern = pattern;
    // Matches what the document writes, since Apply cannot set this word.
    f.reserved = 0;
    CPhotoDoc doc(path);
    Apply(doc, f, photos);
    QVERIFY(doc.Save());

    const QByteArray stored = ReadFile(path);
    QCOMPARE(stored.size(), size);
    // Landmarks first, so that a layout fault reads plainly.
    const int p = int(StoredString(pattern).size());
    // The frame's four words are at offset 0.
    QCOMPARE(stored.mid(0, 16), QByteArray::fromHex("0a000000 14000000 2a030000 6c020000"));
    // The pin word is at 16.
    QCOMPARE(stored.mid(16, 4), QByteArray::fromHex("2f800000"));
    QCOMPARE(stored.mid(52, p), StoredString(pattern));
    // The magic number is at 56+p, behind the reserved word.
    QCOMPARE(stored.mid(56 + p, 4), QByteArray::fromHex("2d4c0800"));
    // The count is at 124+p; at 65535 photos only its 0xFFFF escape is checked here.
    QCOMPARE(stored.mid(124 + p, 2),
             photos < 0xFFFF ? StoredCount(quint32(photos)).left(2) : QByteArray::fromHex("ffff"));
    // Last, the whole file byte for byte against the hand-built layout.
    QVERIFY(stored == File(f, photos));
}

void TestPhotoDoc::loadAndSaveKeepEveryByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("photos");
    QTest::addColumn<QByteArray>("resaved"); // empty: the file itself

    Fields f;
    // Filler 0xCC after each text's zero must come back unchanged on saving.
    QTest::newRow("3 photos, bytes after the texts")
        << File(f, 3, '\xCC') << f.pattern << 3 << QByteArray();
    f.pattern = QByteArray(300, 'x');
    // A reserved word of -1 is checked only by the byte comparison after saving.
    f.reserved = -1;
    QTest::newRow("300-byte pattern, reserved word set")
        << File(f, 1) << f.pattern << 1 << QByteArray();
    // 70000 bytes is past 65533, so the pattern takes the 32-bit length.
    f.pattern = QByteArray(70000, 'y');
    QTest::newRow("70000-byte pattern") << File(f, 0) << f.pattern << 0 << QByteArray();
    f.pattern.clear();
    // 65535 photos take the six-byte count.
    QTest::newRow("65535 photos") << File(f, 65535) << f.pattern << 65535 << QByteArray();

    // Older writers may store the pattern in 16-bit characters; it is
    // written back in the single-byte form.
    f.pattern = "/home/\xC3\xA5sa/m\xC3\xB6nster.png";
    // wide.size() counts UTF-16 units; here they fit the one-byte count written below.
    const QString wide = QString::fromUtf8(f.pattern);
    ByteWriter stored;
    // FF, then the 0xFFFE marker, then a one-byte character count, then one 16-bit unit per
    // character.
    stored.U8(0xFF).U16(0xFFFE).U8(quint8(wide.size()));
    for (QChar c : wide)
        stored.U16(c.unicode());
    QTest::newRow("pattern in 16-bit characters")
        << Header(f, stored.bytes) + StoredCount(2) + Records(2) << f.pattern << 2 << File(f, 2);
}

void TestPhotoDoc::loadAndSaveKeepEveryByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, pattern);
    QFETCH(int, photos);
    QFETCH(QByteArray, resaved);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));
    QVERIFY(WriteFile(path, file));

    CPhotoDoc doc(path);
    doc.SetCurrentWallpaper("/home/ann/wall.htm");
    QVERIFY(doc.Load());
    Fields f;
    f.pattern = pattern;
    // Only the pattern differs from the Fields defaults; the reserved word is left to the byte
    // comparison below.
    CompareSettings(doc, f);
    QCOMPARE(doc.m_photos.GetCount(), photos);
    if (photos > 0) {
        // The last record shows that the count and the record offsets were read right, not just
        // the first record.
        const PHOTOENTRY& last = doc.m_photos.GetAt(photos - 1);
        QCOMPARE(QByteArray(last.szFolder) + '/' + last.szName, PhotoPath(photos - 1));
        QCOMPARE(last.nHeight, 300 + photos - 1);
        QCOMPARE(last.nWidth, 400 + photos - 1);
    }

    QVERIFY(doc.Save());
    // An empty resaved means the saved file must equal the loaded one.
    QVERIFY(ReadFile(path) == (resaved.isEmpty() ? file : resaved));
}

void TestPhotoDoc::loadFailsToFactorySettings_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("file");
    // Whether the failure leaves a warning: every one does but the empty
    // file of a first run.
    QTest::addColumn<bool>("warns");

    const Fields f;
    const QByteArray good = File(f, 2);
    const int p = int(StoredString(f.pattern).size());

    // A missing file warns, while a zero-length one, as a first run leaves it, does not.
    QTest::newRow("no file") << false << QByteArray() << true;
    QTest::newRow("zero-length file") << true << QByteArray() << false;
    // Ten bytes end inside the frame's sixteen.
    QTest::newRow("cut inside the frame") << true << good.left(10) << true;
    // The file ends three bytes before the pattern does.
    QTest::newRow("cut inside the pattern") << true << good.left(52 + p - 3) << true;
    // The file ends right after the reserved word, so the magic is missing.
    QTest::newRow("cut before the magic number") << true << good.left(56 + p) << true;
    // Thirty of the 64 custom-colour bytes are present.
    QTest::newRow("cut inside the custom colours") << true << good.left(60 + p + 30) << true;
    // One of the count's two bytes is present.
    QTest::newRow("cut inside the count") << true << good.left(124 + p + 1) << true;

    Fields wrong;
    wrong.magic = CPhotoDoc::kMagic + 1;
    QTest::newRow("wrong magic number") << true << File(wrong, 2) << true;

    // A 32-bit length just under 2^31 with only two bytes behind it.
    QTest::newRow("pattern longer than the file")
        << true << Header(f, ByteWriter().U8(0xFF).U16(0xFFFF).U32(0x7FFFFFF0).Raw("ab").bytes)
        << true;
    // Past the 32-bit escape, eight more bytes carry a length above 31 bits.
    QTest::newRow("pattern length above 31 bits")
        << true
        << Header(f, ByteWriter().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U64(0x80000000).bytes)
        << true;
    // A count near 2^31 with one record present; the one below it has no records at all.
    QTest::newRow("count FFFF 7FFFFFFF")
        << true << Header(f) + ByteWriter().U16(0xFFFF).U32(0x7FFFFFFF).bytes + Records(1) << true;
    QTest::newRow("count FFFF FFFFFFFF")
        << true << Header(f) + ByteWriter().U16(0xFFFF).U32(0xFFFFFFFF).bytes << true;
    // One above kMaxPhotos is refused even with records present.
    QTest::newRow("count one above the bound")
        << true << Header(f) + StoredCount(CPhotoList::kMaxPhotos + 1) + Records(2) << true;
}

void TestPhotoDoc::loadFailsToFactorySettings()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, file);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));
    if (exists)
        QVERIFY(WriteFile(path, file));

    // QTest fails a function whose expected message never arrives, so each warning row must emit
    // one; failOnWarning makes any warning fail the zero-length row.
    QFETCH(bool, warns);
    if (warns)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Cannot read the settings ")));
    else
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

    CPhotoDoc doc(path);
    // Dirty first, so CompareFactory shows that the failed Load reset everything.
    MakeDirty(doc);
    bool bLoaded;
    {
        // A damaged count or length must fail without claiming its memory.
        MemoryLimit limit(512 << 20);
        QVERIFY(limit.IsActive());
        // Load runs inside the limit's scope; the limit is gone before the comparisons.
        bLoaded = doc.Load();
    }
    QVERIFY(!bLoaded);
    CompareFactory(doc);
}

void TestPhotoDoc::shortRecordsStayZero_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("recordBytes"); // of the records, present in the file

    // Five records are claimed and none is present.
    QTest::newRow("no record bytes") << 5 << 0;
    // One and a half records are present; the half counts as held, so held is 2.
    QTest::newRow("one and a half records") << 3 << 528 + 264;
    // The cut falls three bytes into the second record, which still counts as held.
    QTest::newRow("cut inside a name") << 3 << 528 + 3;
    QTest::newRow("all but the last byte") << 3 << 3 * 528 - 1;
    // A count at the bound with no record bytes must load within the small limit.
    QTest::newRow("count at the bound, no records") << int(CPhotoList::kMaxPhotos) << 0;
}

void TestPhotoDoc::shortRecordsStayZero()
{
    QFETCH(int, count);
    QFETCH(int, recordBytes);

    const Fields f;
    const QByteArray head = Header(f) + StoredCount(quint32(count));
    // At most three real records are built, cut to recordBytes; filler 0xAB makes the zero tail of
    // a partial record show.
    const QByteArray present = Records(qMin(count, 3), '\xAB').left(recordBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));
    QVERIFY(WriteFile(path, head + present));

    CPhotoDoc doc(path);
    {
        // The records a damaged count claims cost nothing until stored: the
        // list holds what the file covers, not 138 MB for a count at the bound.
        MemoryLimit limit(32 << 20);
        QVERIFY(limit.IsActive());
        QVERIFY(doc.Load());
    }
    CompareSettings(doc, f);
    QCOMPARE(doc.m_photos.GetCount(), count);
    // Rounds up, so a partly present record counts as held: 528+264 gives (792+527)/528 = 2.
    const int uncovered = (recordBytes + 527) / 528;
    QCOMPARE(doc.m_photos.GetHeldCount(), qMin(count, uncovered));
    // The first record past those the file covers reads as all zero.
    if (uncovered < count) {
        const PHOTOENTRY& empty = doc.m_photos.GetAt(uncovered);
        QCOMPARE(empty.szName[0], '\0');
        QCOMPARE(empty.szFolder[0], '\0');
        QCOMPARE(empty.nHeight, 0);
        QCOMPARE(empty.nWidth, 0);
    }

    QByteArray expected = head + present;
    // The saved form is the present bytes, then zeros up to count×528, so a partial record's
    // missing tail comes back as zeros.
    expected.append(QByteArray(qsizetype(count) * 528 - recordBytes, '\0'));
    // Runs after the limit's scope ends, since saving writes out every claimed record.
    QVERIFY(Stored(doc) == expected);
}

void TestPhotoDoc::truncatedAtEveryLength()
{
    const Fields f;
    // Filler 0x5A, so the zero padding after a cut differs from the bytes it replaces.
    const QByteArray good = File(f, 3, '\x5A');
    // The first length at which the two-byte count is complete.
    const int photosStart = int(Header(f).size()) + 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));

    // Every prefix from empty to the whole file, the whole file included.
    for (int length = 0; length <= good.size(); ++length) {
        QVERIFY(WriteFile(path, good.left(length)));
        CPhotoDoc doc(path);
        MakeDirty(doc);
        const bool bLoaded = doc.Load();
        // Any cut before the count is complete fails and resets to the factory settings.
        if (length < photosStart) {
            QVERIFY2(!bLoaded, qPrintable(QString::number(length)));
            CompareFactory(doc);
            continue;
        }
        QVERIFY2(bLoaded, qPrintable(QString::number(length)));
        // With the count complete, the claimed three photos stand even when their records are cut.
        QCOMPARE(doc.m_photos.GetCount(), 3);
        // The expected save is the prefix padded with zeros back to the full size.
        QByteArray expected = good.left(length);
        expected.append(QByteArray(good.size() - length, '\0'));
        QVERIFY2(Stored(doc) == expected, qPrintable(QString::number(length)));
    }
}

void TestPhotoDoc::garbageNeverCrashes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lastrn.dat"));
    // A fixed seed makes every round repeat exactly.
    QRandomGenerator random(20240611);
    const QByteArray good = File(Fields(), 3);

    for (int round = 0; round < 600; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            // Lengths 0 to 2399 of random bytes.
            bytes.resize(random.bounded(2400));
            for (char& c : bytes)
                c = char(random.bounded(256));
        } else {
            // Damage a valid file in a few places, lengths and count included.
            bytes = good;
            // One to four damaged bytes per round.
            const int hits = 1 + random.bounded(4);
            for (int i = 0; i < hits; ++i)
                bytes[random.bounded(int(Header(Fields()).size()) + 8)] = char(random.bounded(256));
        }
        QVERIFY(WriteFile(path, bytes));
        CPhotoDoc doc(path);
        MakeDirty(doc);
        if (!doc.Load()) {
            CompareFactory(doc);
            continue;
        }
        // Whatever loaded must store and load again to the same document.
        QVERIFY(doc.m_photos.GetCount() <= int(CPhotoList::kMaxPhotos));
        // Save, reload and save again must give the same bytes: the loaded state is a fixed point.
        const QByteArray stored = Stored(doc);
        QVERIFY(WriteFile(path, stored));
        CPhotoDoc again(path);
        QVERIFY(again.Load());
        QVERIFY(Stored(again) == stored);
    }
}

void TestPhotoDoc::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("folder missing") << QStringLiteral("missing");
    QTest::newRow("folder not writable") << QStringLiteral("read-only");
    QTest::newRow("disk full") << QStringLiteral("full");
}

void TestPhotoDoc::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, how);

    QTemporaryDir dir;
    // Others may read and enter the parent, so a child running as another user can reach the data
    // folder.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::ExeOther));
    const QString folder = dir.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/lastrn.dat");
    // One photo with the Fields values, unlike the three factory-setting photos saved below.
    const QByteArray old = File(Fields(), 1);
    QVERIFY(WriteFile(path, old));

    // The missing case points at a folder, gone, that is never created.
    CPhotoDoc doc(how == QLatin1String("missing") ? dir.filePath(QStringLiteral("gone/lastrn.dat"))
                                                  : path);
    // Factory settings with three photos: 124 + 1 + 2 + 3×528 = 1711 bytes to write.
    Apply(doc, Factory(), 3);

    bool bSaved = true;
    if (how == QLatin1String("read-only")) {
        // The folder is made read-only, so no file in it can be created or replaced.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
        if (geteuid() != 0) {
            bSaved = doc.Save();
        } else {
            // Root writes anywhere; the save runs as an unprivileged user.
            const pid_t child = fork();
            if (child == 0) {
                // The group is changed first, since once the user id is dropped the process can no
                // longer change it; exit code 2 marks that the drop failed.
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(2);
                // _exit reports the result through the exit code without running the parent's exit
                // handlers in the child.
                _exit(doc.Save() ? 0 : 1);
            }
            int status = 0;
            QVERIFY(child > 0 && waitpid(child, &status, 0) == child);
            QVERIFY(WIFEXITED(status));
            // Exit code 2 skips the row rather than failing it.
            if (WEXITSTATUS(status) == 2)
                QSKIP("cannot drop root rights here");
            bSaved = WEXITSTATUS(status) == 0;
        }
    } else if (how == QLatin1String("full")) {
        // Writes past the limit fail as they do on a full disk.
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        // 1000 bytes is below the 1711 to be written, so the write must hit the limit.
        small.rlim_cur = 1000;
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        bSaved = doc.Save();
        // Limit and signal handler are restored before any check can return early.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
    } else {
        bSaved = doc.Save();
        // Save must not create the missing folder.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("gone"))));
    }

    QVERIFY(!bSaved);
    // The old file is intact, and the listing shows no temporary or partial file left beside it.
    QVERIFY(ReadFile(path) == old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("lastrn.dat")});
    // Write permission comes back so that QTemporaryDir can remove the folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

int RunPhotoDocTests(int argc, char** argv)
{
    // qExec runs every private slot, each _data slot before its namesake, and returns nonzero if
    // any fails.
    TestPhotoDoc test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhotoDoc.moc"
