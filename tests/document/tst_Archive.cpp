/*
 * Tests CArchive, which reads (Load) or writes (Store) little-endian values through a buffer over
 * a QIODevice. It covers integer layout, string length prefixes (8, 16, 32 and 64 bits, plus
 * 16-bit character text turned into UTF-8), counts, data crossing many buffer boundaries, devices
 * that refuse writes, and short reads. Expected bytes come from Hex strings and ByteWriter, never
 * from CArchive's own output. readStringFails runs under MemoryLimit, so an allocation of a huge
 * claimed length cannot pass unnoticed.
 */
#include "tests/document/ByteWriter.h"
#include "tests/document/MemoryLimit.h"
#include "wizard/document/CArchive.h"

#include <QBuffer>
#include <QtTest>

namespace {
// Spaces only group bytes for reading and are removed first: "FF 2C01" becomes the bytes FF 2C 01.
QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Repeats a to z, so a shift or a truncation shows up: size 28 gives "a…zab".
QByteArray Letters(int size)
{
    QByteArray text(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        text[i] = char('a' + i % 26);
    return text;
}

// UTF-16 little-endian with the low byte first; a surrogate pair is two QChars and so two units.
QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Accepts `capacity` bytes, then refuses every write, as a full disk does.
class CFullDevice : public QIODevice
{
public:
    // Opened write-only here so that an archive can write to it at once.
    explicit CFullDevice(qint64 capacity) : m_capacity(capacity) { open(QIODevice::WriteOnly); }
    QByteArray written;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // Takes what still fits and refuses once full: with capacity 100, a 4096-byte write takes
        // 100 and the next write returns -1.
        const qint64 room = m_capacity - written.size();
        if (room <= 0)
            return -1;
        const qint64 take = qMin(room, size);
        written.append(data, qsizetype(take));
        return take;
    }

private:
    qint64 m_capacity;
};

// Writes the same mixed sequence of fields that CheckSequence expects:
// small fields that fill the buffer piecewise, strings of many lengths and
// blocks larger than the buffer.
void WriteSequence(CArchive& archive)
{
    for (int i = 0; i < 3000; ++i) {
        // The quint32 product wraps modulo 2^32 the same way here and in CheckSequence.
        archive.WriteUInt32(quint32(i) * 2654435761u);
        // Lengths 0 to 299 cross the step from a one-byte to a three-byte length prefix at 255.
        archive.WriteString(Letters(i % 300));
        // i = 7, 507, …, 2507 gives six blocks of 5007 to 7507 bytes.
        if (i % 500 == 7)
            archive.WriteBytes(Letters(5000 + i).constData(), 5000 + i);
    }
}

void CheckSequence(CArchive& archive)
{
    // A failed QVERIFY returns only from this helper, so the caller's later IsOk and BytesLeft
    // checks still run.
    for (int i = 0; i < 3000; ++i) {
        quint32 value = 0;
        QVERIFY(archive.ReadUInt32(value));
        QCOMPARE(value, quint32(i) * 2654435761u);
        QByteArray text;
        QVERIFY(archive.ReadString(text));
        QCOMPARE(text, Letters(i % 300));
        if (i % 500 == 7) {
            QByteArray block(5000 + i, '\0');
            QVERIFY(archive.ReadExact(block.data(), block.size()));
            QCOMPARE(block, Letters(5000 + i));
        }
    }
}
} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void integersAreLittleEndian();
    void writeString_data();
    void writeString();
    void readString_data();
    void readString();
    void readStringFails_data();
    void readStringFails();
    void counts_data();
    void counts();
    void bufferBoundaries();
    void refusedWriteFails_data();
    void refusedWriteFails();
    void shortReads();
};

void TestArchive::integersAreLittleEndian()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The archive is destroyed before the bytes are compared, and no Flush is called, so its
        // destruction must write what it buffered.
        CArchive archive(buffer, CArchive::Store);
        archive.WriteByte(0x81);
        archive.WriteUInt16(0x1234);
        archive.WriteInt32(-2);
        archive.WriteUInt32(0x00805040);
    }
    // 0x1234 becomes 34 12, -2 becomes FE FF FF FF, and 0x00805040 becomes 40 50 80 00.
    QCOMPARE(buffer.data(), Hex("81 3412 FEFFFFFF 40508000"));

    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    // 11 bytes in all: 1 + 2 + 4 + 4.
    QCOMPARE(archive.BytesLeft(), 11);
    quint8 byte = 0;
    quint16 word = 0;
    qint32 number = 0;
    quint32 color = 0;
    QVERIFY(archive.ReadByte(byte));
    QVERIFY(archive.ReadUInt16(word));
    QVERIFY(archive.ReadInt32(number));
    QCOMPARE(archive.BytesLeft(), 4);
    QVERIFY(archive.ReadUInt32(color));
    QCOMPARE(byte, quint8(0x81));
    QCOMPARE(word, quint16(0x1234));
    QCOMPARE(number, -2);
    QCOMPARE(color, quint32(0x00805040));
    QCOMPARE(archive.BytesLeft(), 0);
    // Reading past the end fails and leaves the archive failed.
    QVERIFY(!archive.ReadByte(byte));
    QVERIFY(!archive.IsOk());
}

void TestArchive::writeString_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("prefix");

    // Below 255 the length is one byte. From 255 it is FF plus 16 bits, and from 65534 it is FF
    // FFFF plus 32 bits, because 16-bit FFFE and FFFF are escapes. For example, 300 = 0x012C gives
    // FF 2C01, and 70000 = 0x11170 gives 70110100.
    QTest::newRow("empty") << 0 << Hex("00");
    QTest::newRow("254 bytes: one length byte") << 254 << Hex("FE");
    QTest::newRow("255 bytes: FF and 16 bits") << 255 << Hex("FF FF00");
    QTest::newRow("300 bytes") << 300 << Hex("FF 2C01");
    QTest::newRow("65533 bytes: last 16-bit length") << 65533 << Hex("FF FDFF");
    QTest::newRow("65534 bytes: FF FFFF and 32 bits") << 65534 << Hex("FF FFFF FEFF0000");
    QTest::newRow("70000 bytes") << 70000 << Hex("FF FFFF 70110100");
}

void TestArchive::writeString()
{
    QFETCH(int, length);
    QFETCH(QByteArray, prefix);

    const QByteArray text = Letters(length);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive archive(buffer, CArchive::Store);
        archive.WriteString(text);
        QVERIFY(archive.Flush());
    }
    const QByteArray stored = buffer.data();
    // The stored bytes are exactly the prefix and the text, with nothing after them.
    QCOMPARE(stored.size(), prefix.size() + length);
    QCOMPARE(stored.left(prefix.size()), prefix);
    QCOMPARE(stored.mid(prefix.size()), text);

    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    QByteArray read;
    QVERIFY(archive.ReadString(read));
    QCOMPARE(read, text);
    QCOMPARE(archive.BytesLeft(), 0);
}

void TestArchive::readString_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray long300 = Letters(300);
    const QString wide300 = QString::fromLatin1(long300);

    // FF FFFF FFFFFFFF leads to a 64-bit length. FF FFFE marks 16-bit character text, which has
    // its own length prefix counting characters.
    QTest::newRow("one length byte") << ByteWriter().U8(3).Raw("abc").bytes << QByteArray("abc");
    QTest::newRow("16-bit length") << ByteWriter().U8(0xFF).U16(300).Raw(long300).bytes << long300;
    QTest::newRow("32-bit length of a short text")
        << ByteWriter().U8(0xFF).U16(0xFFFF).U32(5).Raw("hello").bytes << QByteArray("hello");
    QTest::newRow("64-bit length")
        << ByteWriter().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U64(4).Raw("wxyz").bytes
        << QByteArray("wxyz");
    QTest::newRow("16-bit characters, one length byte")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(2).Raw(Utf16(QStringLiteral("h\u00e9"))).bytes
        << QByteArray("h\xC3\xA9");
    QTest::newRow("16-bit characters, 16-bit length")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(300).Raw(Utf16(wide300)).bytes << long300;
    QTest::newRow("16-bit characters, 32-bit length") << ByteWriter()
                                                             .U8(0xFF)
                                                             .U16(0xFFFE)
                                                             .U8(0xFF)
                                                             .U16(0xFFFF)
                                                             .U32(3)
                                                             .Raw(Utf16(QStringLiteral("\u00c4rz")))
                                                             .bytes
                                                      << QByteArray("\xC3\x84rz");
    QTest::newRow("16-bit characters, 64-bit length") << ByteWriter()
                                                             .U8(0xFF)
                                                             .U16(0xFFFE)
                                                             .U8(0xFF)
                                                             .U16(0xFFFF)
                                                             .U32(0xFFFFFFFF)
                                                             .U64(2)
                                                             .Raw(Utf16(QStringLiteral("ok")))
                                                             .bytes
                                                      << QByteArray("ok");
    QTest::newRow("16-bit characters, surrogate pair")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(2).Raw(Hex("3DD8 00DE")).bytes
        << QByteArray("\xF0\x9F\x98\x80");
    QTest::newRow("text ends at its first zero")
        << ByteWriter().U8(5).Raw(QByteArray("ab\0cd", 5)).bytes << QByteArray("ab");
    QTest::newRow("16-bit text ends at its first zero")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(3).Raw(Hex("7800 0000 7900")).bytes
        << QByteArray("x");
    QTest::newRow("empty 16-bit text")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(0).bytes << QByteArray();
}

void TestArchive::readString()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, expected);

    // The value behind the string shows that exactly its bytes were consumed.
    QByteArray data = ByteWriter().Raw(stored).I32(0x5A5A1234).bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    // Starting non-empty shows that ReadString replaces the text, as the empty 16-bit row expects
    // an empty result.
    QByteArray text("previous");
    QVERIFY(archive.ReadString(text));
    QCOMPARE(text, expected);
    qint32 after = 0;
    QVERIFY(archive.ReadInt32(after));
    QCOMPARE(after, 0x5A5A1234);
}

void TestArchive::readStringFails_data()
{
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("length byte past the end") << ByteWriter().U8(10).Raw("abc").bytes;
    QTest::newRow("16-bit length past the end")
        << ByteWriter().U8(0xFF).U16(300).Raw(Letters(299)).bytes;
    QTest::newRow("cut inside the length") << Hex("FF FF");
    // About 2 GiB claimed with only three bytes behind it.
    QTest::newRow("huge 32-bit length")
        << ByteWriter().U8(0xFF).U16(0xFFFF).U32(0x7FFFFFF0).Raw("abc").bytes;
    // 0x80000000 is above the accepted length.
    QTest::newRow("64-bit length above the limit")
        << ByteWriter().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U64(0x80000000).Raw("abc").bytes;
    // 0x7FFFFFFF is accepted as a length but runs past the end.
    QTest::newRow("64-bit length at the limit past the end")
        << ByteWriter().U8(0xFF).U16(0xFFFF).U32(0xFFFFFFFF).U64(0x7FFFFFFF).Raw("abc").bytes;
    QTest::newRow("16-bit characters past the end")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(4).Raw(Utf16(QStringLiteral("abc"))).bytes;
    QTest::newRow("huge count of 16-bit characters")
        << ByteWriter().U8(0xFF).U16(0xFFFE).U8(0xFF).U16(0xFFFF).U32(0x7FFFFFFF).Raw("ab").bytes;
}

void TestArchive::readStringFails()
{
    QFETCH(QByteArray, stored);

    QBuffer buffer(&stored);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    QByteArray text;
    bool bRead;
    {
        // Far less than any of the claimed lengths.
        MemoryLimit limit(512 << 20);
        QVERIFY(limit.IsActive());
        // Only the read runs under the cap; the limit is lifted before the checks that follow.
        bRead = archive.ReadString(text);
    }
    QVERIFY(!bRead);
    QVERIFY(!archive.IsOk());
    quint8 byte;
    // The failure persists: later reads fail too.
    QVERIFY(!archive.ReadByte(byte));
}

void TestArchive::counts_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<QByteArray>("stored");

    // Below 65535 a count is 16 bits; 65535 and above is FFFF followed by 32 bits. For example,
    // 100000 = 0x186A0 gives FFFF A0860100.
    QTest::newRow("0") << 0u << Hex("0000");
    QTest::newRow("3") << 3u << Hex("0300");
    QTest::newRow("65534: last 16-bit count") << 65534u << Hex("FEFF");
    QTest::newRow("65535: FFFF and 32 bits") << 65535u << Hex("FFFF FFFF0000");
    QTest::newRow("100000") << 100000u << Hex("FFFF A0860100");
}

void TestArchive::counts()
{
    QFETCH(quint32, count);
    QFETCH(QByteArray, stored);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive archive(buffer, CArchive::Store);
        archive.WriteCount(count);
    }
    QCOMPARE(buffer.data(), stored);

    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    quint32 read = 0;
    QVERIFY(archive.ReadCount(read));
    QCOMPARE(read, count);

    // A count cut short is an error.
    QByteArray cut = stored.chopped(1);
    QBuffer cutBuffer(&cut);
    cutBuffer.open(QIODevice::ReadOnly);
    CArchive cutArchive(cutBuffer, CArchive::Load);
    QVERIFY(!cutArchive.ReadCount(read));
}

void TestArchive::bufferBoundaries()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        CArchive archive(buffer, CArchive::Store);
        WriteSequence(archive);
        QVERIFY(archive.Flush());
    }
    // More than ten buffers of data, so reads and writes cross many buffer edges.
    QVERIFY(buffer.size() > 10 * CArchive::kBufferSize);

    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    CheckSequence(archive);
    QVERIFY(archive.IsOk());
    // Every byte written was read back.
    QCOMPARE(archive.BytesLeft(), 0);
}

void TestArchive::refusedWriteFails_data()
{
    QTest::addColumn<qint64>("capacity");

    QTest::newRow("nothing accepted") << qint64(0);
    QTest::newRow("less than one buffer") << qint64(100);
    QTest::newRow("one buffer less a byte") << qint64(CArchive::kBufferSize - 1);
    QTest::newRow("exactly one buffer") << qint64(CArchive::kBufferSize);
    QTest::newRow("inside a large block") << qint64(20000);
    // A negative capacity is counted back from the full size: -1 means every byte but the last.
    QTest::newRow("one byte short of all") << qint64(-1);
}

void TestArchive::refusedWriteFails()
{
    QFETCH(qint64, capacity);

    QBuffer reference;
    reference.open(QIODevice::WriteOnly);
    {
        CArchive archive(reference, CArchive::Store);
        // Reference bytes from an unlimited buffer; the archive's destruction writes what is still
        // buffered.
        WriteSequence(archive);
    }
    const QByteArray all = reference.data();
    if (capacity < 0)
        capacity += all.size();

    CFullDevice device(capacity);
    CArchive archive(device, CArchive::Store);
    WriteSequence(archive);
    QVERIFY(!archive.Flush());
    QVERIFY(!archive.IsOk());
    // What did reach the device is the start of the right bytes.
    QVERIFY(device.written.size() <= capacity);
    QCOMPARE(device.written, all.left(device.written.size()));

    // With room for everything, the same sequence succeeds and matches the reference, so the
    // failure above came only from capacity.
    CFullDevice roomy(all.size());
    CArchive fits(roomy, CArchive::Store);
    WriteSequence(fits);
    QVERIFY(fits.Flush());
    QCOMPARE(roomy.written, all);
}

void TestArchive::shortReads()
{
    QByteArray data("abcd");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(buffer, CArchive::Load);
    char bytes[10] = {};
    // ReadBytes returns the number of bytes it got, 4 of 10 here, and a short read is not an
    // error.
    QCOMPARE(archive.ReadBytes(bytes, 10), 4);
    QCOMPARE(QByteArray(bytes, 4), data);
    QVERIFY(archive.IsOk());
    // ReadExact at the end fails and leaves the archive failed; ReadBytes then returns 0.
    QVERIFY(!archive.ReadExact(bytes, 1));
    QVERIFY(!archive.IsOk());
    QCOMPARE(archive.ReadBytes(bytes, 1), 0);
}

int RunArchiveTests(int argc, char** argv)
{
    TestArchive test;
    // Returns qExec's count of failures, which main adds to the other groups'.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Archive.moc"
