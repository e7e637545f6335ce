/*
 * Checks the SZDD packer and expander against each other and against msexpand, an outside program.
 * The roundTrip rows pack bytes with CSzddPacker, check the header, expand the result with
 * CSzddExpander::Copy and with msexpand, and compare. The other tests feed the expander hand-made
 * or damaged packed files, plain files, unopenable paths and a cramped disk, and check both the
 * returned code and that no partial output is left behind. All tests share one temporary folder
 * and reuse fixed file names, so each test writes its inputs before it uses them.
 */
#include "platform/files/CSzddExpander.h"
#include "setup/packer/CSzddPacker.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/MixedBytes.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

namespace {
// A packed file whose header states `statedLength` and whose stream unpacks
// to `blankGroups` times 144 blanks: every item copies 18 bytes of the
// window's blank fill, eight items behind each flag byte.
QByteArray BlankStream(quint32 statedLength, int blankGroups)
{
    // The header is eight fixed bytes, then the byte 'A' and the recorded last character of the
    // name ('g' here), then four bytes for the length, which are filled in below.
    QByteArray bytes("SZDD\x88\xF0\x27\x33"
                     "Ag",
                     10);
    // Room for the stated length at offsets 10 to 13, which qToLittleEndian fills least
    // significant byte first.
    bytes += QByteArray(4, '\0');
    qToLittleEndian<quint32>(statedLength, bytes.data() + 10);
    // A group is a zero flag byte and eight two-byte items: 17 bytes that expand to 8 × 18 = 144
    // blanks. The 116,508 groups of the first bounds row make about 1.98 MB of stream for
    // 16,777,152 bytes of output.
    const QByteArray group = QByteArray(1, '\0') + QByteArray("\x00\x0F", 2).repeated(8);
    return bytes + group.repeated(blankGroups);
}

// Debian's msexpand, reading standard input and writing standard output. It
// writes byte by byte, so a few MB take it many seconds.
QByteArray MsExpand(const QString& packedPath, bool& ran)
{
    QProcess process;
    process.setStandardInputFile(packedPath);
    process.start(QStringLiteral("msexpand"), {});
    // `ran` is true only when msexpand finished within five minutes, with a normal exit and code
    // 0. Its output is returned either way, so callers must check `ran` before trusting it.
    ran = process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return process.readAllStandardOutput();
}
} // namespace

class tst_Szdd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void expandedName_data();
    void expandedName();
    void plainFileCopiedUnchanged();
    void damagedFile_data();
    void damagedFile();
    void unopenableFiles();
    void statedLengthBoundsTheOutput_data();
    void statedLengthBoundsTheOutput();
    void noRoomWritesNothing_data();
    void noRoomWritesNothing();

private:
    QTemporaryDir m_dir;
};

void tst_Szdd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Without msexpand the whole class fails here, instead of each roundTrip row failing on its
    // own.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("msexpand")).isEmpty(),
             "msexpand (Debian package mscompress) is needed to check the packer");
}

void tst_Szdd::roundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("blanks like the window's fill") << QByteArray(40, ' ');
    QTest::newRow("one run across the window") << QByteArray(10000, '\0');
    // Around the window and around the expander's 64 KB output chunk.
    for (const int size : {4079, 4080, 4095, 4096, 4097, 4113, 8192, 8193, 65535, 65536, 65537}) {
        QTest::addRow("text of %d bytes", size) << MixedBytes(size).replace('\0', 'z');
        QTest::addRow("noise of %d bytes", size) << RandomBytes(size, quint32(size));
    }
    // The second 4095-byte copy starts 4095 bytes after the first, and the second 4096-byte copy
    // starts exactly 4096 bytes after its first, so matches sit just inside the window's reach and
    // exactly at it.
    QTest::newRow("repeat exactly a window back") << RandomBytes(4095, 1) + RandomBytes(4095, 1) +
                                                         RandomBytes(4096, 2) +
                                                         RandomBytes(4096, 2);
    // About 3 MB, three bytes past a whole number of mebibytes; msexpand's slow output is why
    // MsExpand waits up to five minutes.
    QTest::newRow("several MB of mixed data") << MixedBytes(3 * 1024 * 1024 + 3);
}

void tst_Szdd::roundTrip()
{
    QFETCH(QByteArray, data);
    const QString plain = m_dir.filePath(QStringLiteral("Sample.bin"));
    const QString packed = m_dir.filePath(QStringLiteral("Sample.bi_"));
    const QString expanded = m_dir.filePath(QStringLiteral("Expanded.bin"));
    QVERIFY(WriteAll(plain, data));
    QString error;
    // PackFile reports failure through `error`, which is shown when the check fails.
    QVERIFY2(CSzddPacker::PackFile(plain, packed, &error), qPrintable(error));
    const QByteArray bytes = ReadAll(packed);
    // The packer records 'n', the last character of Sample.bin, which the '_' in Sample.bi_ stands
    // for.
    QCOMPARE(bytes.left(10), QByteArray("SZDD\x88\xF0\x27\x33"
                                        "An",
                                        10));
    // Bytes 10 to 13 are the unpacked length, least significant first; 20000 bytes, for example,
    // are stored as 0x20, 0x4E, 0, 0.
    QCOMPARE(quint32(uchar(bytes[10]) | uchar(bytes[11]) << 8 | uchar(bytes[12]) << 16 |
                     uchar(bytes[13]) << 24),
             quint32(data.size()));

    CSzddExpander expander;
    // On success Copy returns the number of bytes written; the later tests compare its result with
    // ILzExpander error codes instead.
    QCOMPARE(expander.Copy(packed, expanded), qint64(data.size()));
    QVERIFY(ReadAll(expanded) == data);

    bool ran = false;
    const QByteArray byMsExpand = MsExpand(packed, ran);
    QVERIFY(ran);
    // msexpand must read the same stream, so the packer's output is checked against an expander
    // that is independent of this code.
    QVERIFY(byMsExpand == data);
}

void tst_Szdd::expandedName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // Pack takes the data and the character the expanded name ends in; GetExpandedName puts that
    // character in place of a final '_'.
    QTest::newRow("packed program") << "DeskRee_" << CSzddPacker::Pack("ELF", 'l') << "DeskReel";
    QTest::newRow("packed picture") << "fog.jp_" << CSzddPacker::Pack("jpeg", 'g') << "fog.jpg";
    QTest::newRow("packed, name without '_'")
        << "Order.doc" << CSzddPacker::Pack("rtf", 'c') << "Order.doc";
    // A recorded '/' would turn the name into a path, so the name is left as it is.
    QTest::newRow("recorded character that cannot end a name")
        << "odd.tx_" << CSzddPacker::Pack("x", '/') << "odd.tx_";
    // Only packed files are renamed: a plain file keeps its trailing '_'.
    QTest::newRow("plain file ending in '_'") << "notes_" << QByteArray("plain") << "notes_";
    QTest::newRow("plain file") << "Readme.txt" << QByteArray("read me") << "Readme.txt";
    QTest::newRow("empty plain file") << "Empty.txt" << QByteArray() << "Empty.txt";
}

void tst_Szdd::expandedName()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QVERIFY(WriteAll(m_dir.filePath(fileName), content));
    QString expanded;
    QVERIFY(CSzddExpander().GetExpandedName(m_dir.filePath(fileName), expanded));
    QCOMPARE(expanded, m_dir.filePath(expected));

    // A missing file and a folder both make GetExpandedName return false.
    QVERIFY(!CSzddExpander().GetExpandedName(m_dir.filePath(QStringLiteral("missing_")), expanded));
    QVERIFY(!CSzddExpander().GetExpandedName(m_dir.path(), expanded));
}

void tst_Szdd::plainFileCopiedUnchanged()
{
    // Short plain files are shorter than a packed file's header; a file that
    // only starts like one is still plain.
    for (const QByteArray& data :
         {QByteArray("1"), QByteArray("SZDD but not packed"), RandomBytes(100000, 3)}) {
        const QString source = m_dir.filePath(QStringLiteral("plain.dat"));
        const QString target = m_dir.filePath(QStringLiteral("copy.dat"));
        QVERIFY(WriteAll(source, data));
        // The target already holds 32 bytes, more than the first two inputs, so comparing the
        // whole file shows that Copy replaces it rather than writing over its start.
        QVERIFY(WriteAll(target, "an older, longer file in the way"));
        QCOMPARE(CSzddExpander().Copy(source, target), qint64(data.size()));
        QVERIFY(ReadAll(target) == data);
    }
}

void tst_Szdd::damagedFile_data()
{
    // 20000 mixed bytes, packed with 'g' as the name's last character and damaged seven ways
    // below; every row must fail as a read error.
    const QByteArray data = MixedBytes(20000);
    const QByteArray packed = CSzddPacker::Pack(data, 'g');
    QTest::addColumn<QByteArray>("damaged");
    // Eleven bytes end one byte into the four-byte length field.
    QTest::newRow("cut inside the header") << packed.left(11);
    QTest::newRow("cut after the header") << packed.left(CSzddPacker::kHeaderSize);
    QTest::newRow("cut in the middle") << packed.left(packed.size() / 2);
    QTest::newRow("last byte missing") << packed.chopped(1);
    // Ten bytes, from offset 300 to 309, are dropped from the stream.
    QTest::newRow("bytes lost inside") << packed.left(300) + packed.mid(310);
    QTest::newRow("garbage behind the end") << packed + RandomBytes(64, 9);
    QByteArray wrongLength = packed;
    // Raises the low byte of the stated length by one, so 20000 becomes 20001 while the stream
    // stays whole.
    wrongLength[10] = char(wrongLength[10] + 1);
    QTest::newRow("header promises another length") << wrongLength;
}

void tst_Szdd::damagedFile()
{
    QFETCH(QByteArray, damaged);
    const QString source = m_dir.filePath(QStringLiteral("damaged.jp_"));
    const QString target = m_dir.filePath(QStringLiteral("damaged.jpg"));
    // A target left over from an earlier row would hide a new half-written one.
    QFile::remove(target);
    QVERIFY(WriteAll(source, damaged));
    QString expanded;
    // Even a file cut inside its header still gets an expanded name, so the failure has to come
    // from Copy.
    QVERIFY(CSzddExpander().GetExpandedName(source, expanded));
    QCOMPARE(CSzddExpander().Copy(source, target), qint64(ILzExpander::LZERROR_READ));
    // Nothing half-written is left behind.
    QVERIFY(!QFile::exists(target));
    // The pattern also catches any file whose name starts with the target's, such as a temporary
    // file beside it.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("damaged.jpg*")}, QDir::Files),
             QStringList());
}

void tst_Szdd::unopenableFiles()
{
    const QString source = m_dir.filePath(QStringLiteral("good.jp_"));
    QVERIFY(WriteAll(source, CSzddPacker::Pack("picture", 'g')));
    CSzddExpander expander;
    QCOMPARE(expander.Copy(m_dir.filePath(QStringLiteral("missing.jp_")),
                           m_dir.filePath(QStringLiteral("missing.jpg"))),
             qint64(ILzExpander::LZERROR_BADINHANDLE));
    // A folder given as the source counts as an unreadable input, like a missing file.
    QCOMPARE(expander.Copy(m_dir.path(), m_dir.filePath(QStringLiteral("dir.jpg"))),
             qint64(ILzExpander::LZERROR_BADINHANDLE));
    // A folder where the file should go, or a folder that does not exist.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("good.jpg")));
    // A folder at the target path, and then a target whose parent folder does not exist: both are
    // output errors.
    QCOMPARE(expander.Copy(source, m_dir.filePath(QStringLiteral("good.jpg"))),
             qint64(ILzExpander::LZERROR_BADOUTHANDLE));
    QCOMPARE(expander.Copy(source, m_dir.filePath(QStringLiteral("nowhere/good.jpg"))),
             qint64(ILzExpander::LZERROR_BADOUTHANDLE));
}

void tst_Szdd::statedLengthBoundsTheOutput_data()
{
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<qint64>("result");
    // 16 MB of blanks from 2 MB of stream, under a header that says 1,000.
    QTest::newRow("stream far past a small stated length")
        << BlankStream(1000, 16 * 1024 * 1024 / 144) << qint64(ILzExpander::LZERROR_READ);
    QByteArray understated = CSzddPacker::Pack(MixedBytes(20000), 'g');
    // Overwrites the stated length of a real packed stream with 1000, while the stream still
    // expands to 20000 bytes.
    qToLittleEndian<quint32>(1000, understated.data() + 10);
    QTest::newRow("packer's stream, length understated")
        << understated << qint64(ILzExpander::LZERROR_READ);
    // This row and the next carry the same ten groups, so only the stated length decides between
    // too large and a short stream.
    QTest::newRow("stated length over the bound")
        << BlankStream(quint32(ILzExpander::kMaxExpandedBytes + 1), 10)
        << qint64(ILzExpander::LZERROR_TOOLARGE);
    // Ten groups give 1440 bytes, far short of the stated bound, so this fails as a read error.
    QTest::newRow("stated length at the bound, stream short")
        << BlankStream(quint32(ILzExpander::kMaxExpandedBytes), 10)
        << qint64(ILzExpander::LZERROR_READ);
}

void tst_Szdd::statedLengthBoundsTheOutput()
{
    QFETCH(QByteArray, packed);
    QFETCH(qint64, result);
    const QString source = m_dir.filePath(QStringLiteral("bomb.jp_"));
    const QString target = m_dir.filePath(QStringLiteral("bomb.jpg"));
    QVERIFY(WriteAll(source, packed));
    // Writing much past the stated length hits this limit and would fail as
    // a full disk instead of as a damaged file.
    const FileSizeLimit limit(4 * 1024 * 1024);
    // Without an active limit, the first row could write 16 MB unchecked, so the test stops here.
    QVERIFY(limit.IsActive());
    QCOMPARE(CSzddExpander().Copy(source, target), result);
    // Neither kind of failure leaves the target or a partial file behind.
    QVERIFY(!QFile::exists(target));
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("bomb.jpg*")}, QDir::Files),
             QStringList());
}

void tst_Szdd::noRoomWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // Both rows need 1000 bytes of room: the packed one after expanding, the plain one as it is.
    QTest::newRow("packed") << CSzddPacker::Pack(MixedBytes(1000), 'g');
    QTest::newRow("plain") << MixedBytes(1000);
}

void tst_Szdd::noRoomWritesNothing()
{
    QFETCH(QByteArray, content);
    const QString source = m_dir.filePath(QStringLiteral("roomy.jp_"));
    const QString target = m_dir.filePath(QStringLiteral("room/roomy.jpg"));
    QVERIFY(WriteAll(source, content));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("room")));
    QFile::remove(target);
    QStringList asked;
    // The constructor takes a function that answers a folder's free bytes; this one records each
    // folder it is asked about and offers 999, one byte short.
    CSzddExpander cramped([&asked](const QString& folder) {
        asked.append(folder);
        return qint64(999);
    });
    QCOMPARE(cramped.Copy(source, target), qint64(ILzExpander::LZERROR_WRITE));
    // Exactly one question is asked, about the target's folder rather than the source's.
    QCOMPARE(asked, QStringList{m_dir.filePath(QStringLiteral("room"))});
    // Nothing was written into room, not even a partial file.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("room"))).entryList(QDir::Files), QStringList());

    // Exactly enough room is enough.
    CSzddExpander fitting([](const QString&) { return qint64(1000); });
    // 1000 free bytes for 1000 bytes are enough, and Copy returns the count it wrote.
    QCOMPARE(fitting.Copy(source, target), qint64(1000));
}

QTEST_GUILESS_MAIN(tst_Szdd)
#include "tst_Szdd.moc"
