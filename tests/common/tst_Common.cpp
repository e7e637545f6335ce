/*
 * Qt Test cases for shared helpers: comparing paths while ignoring letter case, telling whether
 * two paths reach one file, reading and writing fixed-width zero-padded text fields, and looking
 * up text by number. Each data-driven slot pairs with a `_data` function that declares columns and
 * adds named rows, and QFETCH reads the current row's values. Broken UTF-8 bytes in the path rows
 * are expected to match only the same bytes, while the letters around them still ignore case.
 */
#include "common/CStringTable.h"
#include "common/PathCompare.h"
#include "common/RecordField.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

class tst_Common : public QObject
{
    Q_OBJECT
private slots:
    void samePathIgnoringCase_data();
    void samePathIgnoringCase();
    void sameFileOnDisk();
    void recordFields_data();
    void recordFields();
    void stringTableLookup_data();
    void stringTableLookup();
};

void tst_Common::samePathIgnoringCase_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("identical") << QByteArray("/a/b.jpg") << QByteArray("/a/b.jpg") << true;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
    QTest::newRow("ascii case") << QByteArray("/Home/Pics") << QByteArray("/home/PICS") << true;
    QTest::newRow("accented letter case")
        << QByteArray("/fotos/\xc3\x84rger") << QByteArray("/FOTOS/\xc3\xa4RGER") << true;
    QTest::newRow("Greek letter case")
        << QByteArray("/\xce\xb1\xce\xb2") << QByteArray("/\xce\x91\xce\x92") << true;
    // U+10400 DESERET CAPITAL LONG I and its small letter U+10428.
    QTest::newRow("four-byte letter case")
        << QByteArray("/\xf0\x90\x90\x80") << QByteArray("/\xf0\x90\x90\xa8") << true;
    // The prefix and trailing-separator rows show that lengths must match exactly, with no
    // trimming or normalising of separators.
    QTest::newRow("different") << QByteArray("/a") << QByteArray("/b") << false;
    QTest::newRow("prefix") << QByteArray("/a") << QByteArray("/ab") << false;
    QTest::newRow("trailing separator")
        << QByteArray("/home/ann") << QByteArray("/home/ann/") << false;
    QTest::newRow("accent is not case")
        << QByteArray("/f\xc3\xa9te") << QByteArray("/fete") << false;

    // Broken UTF-8: such bytes match only themselves, the letters around
    // them still ignore case.
    QTest::newRow("broken bytes equal") << QByteArray("\xe9") << QByteArray("\xe9") << true;
    QTest::newRow("broken bytes among letters of another case")
        << QByteArray("/raw/\xff") << QByteArray("/RAW/\xff") << true;
    QTest::newRow("broken bytes beside accented letters of another case")
        << QByteArray("/\xc3\xa9t\xc3\xa9\xff") << QByteArray("/\xc3\x89T\xc3\x89\xff") << true;
    QTest::newRow("broken bytes differ")
        << QByteArray("/raw/\xff") << QByteArray("/raw/\xfe") << false;
    // Latin-1 e-acute and E-acute are a case pair as characters, not as bytes.
    QTest::newRow("broken bytes of a Latin-1 case pair")
        << QByteArray("\xe9") << QByteArray("\xc9") << false;
    QTest::newRow("broken byte against the replacement character")
        << QByteArray("/raw/\xff") << QByteArray("/raw/\xef\xbf\xbd") << false;
    QTest::newRow("cut character against a whole one")
        << QByteArray("/a\xc3") << QByteArray("/a\xc3\xa9") << false;
    // Overlong forms are not decoded, so they never equal the character they would spell, but two
    // identical overlong forms still match as bytes.
    QTest::newRow("overlong slash is no slash")
        << QByteArray("/a\xc0\xaf") << QByteArray("/a/") << false;
    QTest::newRow("overlong forms equal as bytes")
        << QByteArray("/A\xc0\xaf") << QByteArray("/a\xc0\xaf") << true;
    QTest::newRow("encoded surrogate stays bytes")
        << QByteArray("/\xed\xa0\x80") << QByteArray("/\xed\xa0\x81") << false;
}

void tst_Common::samePathIgnoringCase()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    // Both argument orders are checked, so a comparison that folds case on only one side fails
    // here.
    QCOMPARE(SamePathIgnoringCase(a, b), same);
    QCOMPARE(SamePathIgnoringCase(b, a), same);
}

void tst_Common::sameFileOnDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The first two names differ only in letter case, and `upper` is not created until further
    // down, so the first checks run against a missing file.
    const QByteArray lower = dir.filePath(QStringLiteral("dskmain.htm")).toUtf8();
    const QByteArray upper = dir.filePath(QStringLiteral("DskMain.htm")).toUtf8();
    const QByteArray link = dir.filePath(QStringLiteral("link.htm")).toUtf8();
    QFile lowerFile(QString::fromUtf8(lower));
    QVERIFY(lowerFile.open(QIODevice::WriteOnly));
    lowerFile.close();
    QVERIFY(QFile::link(QString::fromUtf8(lower), QString::fromUtf8(link)));

    QVERIFY(SameFileOnDisk(lower, lower));
    // A symbolic link and a path with "./" in it both resolve to the same file.
    QVERIFY(SameFileOnDisk(lower, link));
    QVERIFY(SameFileOnDisk(dir.path().toUtf8() + "/./dskmain.htm", lower));
    // Another spelling of a missing file, and no file at all.
    QVERIFY(!SameFileOnDisk(lower, upper));
    // A missing file is not the same file even as itself, and neither is an empty path.
    QVERIFY(!SameFileOnDisk(upper, upper));
    QVERIFY(!SameFileOnDisk(QByteArray(), QByteArray()));
    // Once it exists, the other case is another file.
    QFile upperFile(QString::fromUtf8(upper));
    QVERIFY(upperFile.open(QIODevice::WriteOnly));
    upperFile.close();
    // Both spellings now exist as separate files, which needs the temporary folder to be on a
    // case-sensitive file system.
    QVERIFY(!SameFileOnDisk(lower, upper));
}

void tst_Common::recordFields_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("text");

    // Bytes after the first zero are ignored: "abc\0zzzz" reads as "abc".
    QTest::newRow("terminated") << QByteArray("abc\0zzzz", 8) << QByteArray("abc");
    // A null text has no bytes to point at: storing it must not hand
    // memcpy a null source, which -fsanitize=undefined reports.
    QTest::newRow("empty") << QByteArray(8, '\0') << QByteArray();
    QTest::newRow("empty, not null") << QByteArray(8, '\0') << QByteArray("");
    // With no zero in the field, reading stops at its width of 8 and never runs into the next
    // record's bytes.
    QTest::newRow("no zero stops at the width") << QByteArray("abcdefgh") << QByteArray("abcdefgh");
    QTest::newRow("zero in the last byte") << QByteArray("abcdefg\0", 8) << QByteArray("abcdefg");
}

void tst_Common::recordFields()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, text);

    // The field sits between two records' bytes that must not leak into it.
    struct
    {
        // `next` is placed right after `field`, so any read or write past eight bytes shows up in
        // FieldText or in the "NEXT" check at the end.
        char field[8];
        char next[4];
    } record;
    std::memcpy(record.field, stored.constData(), sizeof record.field);
    std::memcpy(record.next, "NEXT", sizeof record.next);
    QCOMPARE(FieldText(record.field), text);
    QCOMPARE(FieldView(record.field), QByteArrayView(text));

    const bool fits = FitsField(text, sizeof record.field);
    // A text fits only when it is shorter than the width, leaving room for a zero: 7 bytes fit in
    // 8, but "abcdefgh" does not.
    QCOMPARE(fits, text.size() < qsizetype(sizeof record.field));
    TerminateField(record.field);
    // TerminateField cuts a field that has no zero to 7 bytes, so "abcdefgh" reads back as
    // "abcdefg".
    QCOMPARE(FieldText(record.field), fits ? text : text.left(7));
    if (fits) {
        // Filling with 'x' first proves that StoreField zero-pads the rest of the field: "abc"
        // leaves bytes 3 to 7 as zeros.
        std::memset(record.field, 'x', sizeof record.field);
        StoreField(record.field, text);
        QCOMPARE(FieldText(record.field), text);
        QCOMPARE(QByteArray(record.field + text.size(), 8 - text.size()),
                 QByteArray(8 - text.size(), '\0'));
    }
    // A text with an embedded zero never fits, since reading back would stop at that zero.
    QVERIFY(!FitsField(QByteArray("a\0b", 3), sizeof record.field));
    QCOMPARE(QByteArray(record.next, 4), QByteArray("NEXT"));
}

void tst_Common::stringTableLookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");

    // The first, a middle and the last entry test both ends of the table and its inside.
    QTest::newRow("first entry") << 7 << QStringLiteral("Seven");
    QTest::newRow("entry between others") << 51 << QStringLiteral("DeskRee_");
    QTest::newRow("last entry") << 126 << QStringLiteral("Nature/Sheep.jp_");
    QTest::newRow("UTF-8 text") << 9 << QStringLiteral("Caf\u00e9 \u2013 Fr\u00fchst\u00fcck");
    // An entry with empty text and a number missing from the table both give empty text.
    QTest::newRow("empty text") << 10 << QString();
    QTest::newRow("number not in the table") << 8 << QString();
    QTest::newRow("negative number") << -1 << QString();
}

void tst_Common::stringTableLookup()
{
    QFETCH(int, id);
    QFETCH(QString, text);

    const CStringTable table = {
        {7, "Seven"},
        {9, "Caf\xc3\xa9 \xe2\x80\x93 Fr\xc3\xbc"
            "hst\xc3\xbc"
            "ck"},
        {10, ""},
        {51, "DeskRee_"},
        {126, "Nature/Sheep.jp_"},
    };
    const QString loaded = table.Load(id);
    QCOMPARE(loaded, text);
    // Both programs' tables give empty text, never a null one, for a gap.
    QVERIFY(!loaded.isNull());
}

QTEST_GUILESS_MAIN(tst_Common)
#include "tst_Common.moc"
