/*
 * Checks the byte-level text helpers that pages are built with: first-occurrence replacement,
 * colour and URL formatting, escaping of fixed-width fields, printf-style resource formatting and
 * the texts shown for each outcome. Each test pairs a _data table with a function that fetches one
 * row, calls one helper and compares its bytes with the row. URLs are also parsed back with QUrl
 * in strict mode, so an encoding that only looks right still fails.
 */
#include "tests/generation/tst_TextHelpers.h"

#include "common/FileUrl.h"
#include "wizard/generation/OutcomeTexts.h"
#include "wizard/generation/ResourceFormat.h"
#include "wizard/generation/TextHelpers.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

#include <QtTest>

#include <limits>

void TestTextHelpers::replaceFirst_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("expected");

    // Only the first match is replaced, and the result tells whether one was found.
    QTest::newRow("only the first occurrence") << QByteArray("a$X$b$X$c") << QByteArray("$X$")
                                               << QByteArray("1") << true << QByteArray("a1b$X$c");
    QTest::newRow("token at the very start") << QByteArray("$X$tail") << QByteArray("$X$")
                                             << QByteArray("") << true << QByteArray("tail");
    // The replacement is not searched again, so tokens it brings in stay as written.
    QTest::newRow("replacement holding the token")
        << QByteArray("<$X$>") << QByteArray("$X$") << QByteArray("$X$$X$") << true
        << QByteArray("<$X$$X$>");
    // Matching is byte-exact, so a lower-case tag does not match an upper-case token; the text
    // stays and the result is false.
    QTest::newRow("absent token leaves the text")
        << QByteArray("</body>") << QByteArray("</BODY>") << QByteArray("x") << false
        << QByteArray("</body>");
    QTest::newRow("empty text") << QByteArray() << QByteArray("$X$") << QByteArray("x") << false
                                << QByteArray();
    // The helper works on bytes, so the two-byte UTF-8 sequences on either side pass through
    // untouched.
    QTest::newRow("multibyte text around the token")
        << QByteArray("caf\xc3\xa9$X$\xc3\xa9") << QByteArray("$X$") << QByteArray("-") << true
        << QByteArray("caf\xc3\xa9-\xc3\xa9");
}

void TestTextHelpers::replaceFirst()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, replacement);
    QFETCH(bool, found);
    QFETCH(QByteArray, expected);

    QCOMPARE(ReplaceFirst(text, token, replacement), found);
    QCOMPARE(text, expected);
}

void TestTextHelpers::toHtmlColor_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QByteArray>("expected");

    // The input is read with red in the low byte, green in the next and blue above it, and is
    // written as #RRGGBB in upper-case hex.
    QTest::newRow("green") << 0x008000u << QByteArray("#008000");
    // 0x504080 has red 0x80, green 0x40 and blue 0x50, giving #804050.
    QTest::newRow("custom entry swaps red and blue") << 0x504080u << QByteArray("#804050");
    QTest::newRow("black") << 0x000000u << QByteArray("#000000");
    QTest::newRow("white") << 0xFFFFFFu << QByteArray("#FFFFFF");
    QTest::newRow("pure red is the low byte") << 0x0000FFu << QByteArray("#FF0000");
    // Bits above the low three bytes are dropped: 0x01020304 gives red 04, green 03, blue 02.
    QTest::newRow("high byte is not a colour") << 0x01020304u << QByteArray("#040302");
}

void TestTextHelpers::toHtmlColor()
{
    QFETCH(quint32, color);
    QFETCH(QByteArray, expected);
    QCOMPARE(ToHtmlColor(color), expected);
}

void TestTextHelpers::toFileUrl_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("blank") << QByteArray("/home/ann/My Photos/a.jpg")
                           << QByteArray("file:///home/ann/My%20Photos/a.jpg");
    QTest::newRow("apostrophe") << QByteArray("/p/Ann's.jpg")
                                << QByteArray("file:///p/Ann%27s.jpg");
    QTest::newRow("characters that end attributes, tags and URLs")
        << QByteArray("/p/\"<>&#%?.jpg") << QByteArray("file:///p/%22%3C%3E%26%23%25%3F.jpg");
    QTest::newRow("unreserved characters stay")
        << QByteArray("/a-b_c.d~e/F9.JPG") << QByteArray("file:///a-b_c.d~e/F9.JPG");
    // Each byte of a UTF-8 sequence is escaped on its own: the two bytes C3 A9 become %C3%A9.
    QTest::newRow("utf-8 bytes, upper-case hex")
        << QByteArray("/p/\xc3\xa9t\xc3\xa9.png") << QByteArray("file:///p/%C3%A9t%C3%A9.png");
    QTest::newRow("backslash is a name character")
        << QByteArray("/p/a\\b") << QByteArray("file:///p/a%5Cb");
    QTest::newRow("empty path") << QByteArray() << QByteArray("file:///");
    QTest::newRow("root") << QByteArray("/") << QByteArray("file:///");
}

void TestTextHelpers::toFileUrl()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, expected);
    QCOMPARE(ToFileUrl(path), expected);
}

void TestTextHelpers::toFileUrlDecodes_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("quotes") << QByteArray("/tmp/say \"cheese\" 'now'.jpg");
    QTest::newRow("markup and fragment") << QByteArray("/tmp/<b>&amp;#1.jpg");
    // The literal "%41" must come back as those three characters, so its '%' has to be escaped
    // rather than left to decode to 'A'.
    QTest::newRow("percent signs") << QByteArray("/tmp/100% sure %41.jpg");
    QTest::newRow("non-ascii") << QByteArray("/tmp/\xc3\x9f\xe6\x97\xa5/\xf0\x9f\x93\xb7.png");
}

void TestTextHelpers::toFileUrlDecodes()
{
    QFETCH(QByteArray, path);
    const QByteArray url = ToFileUrl(path);
    // Strict mode rejects malformed escapes, and toLocalFile must give back the exact path, so
    // every escape has to be complete and undo to the original bytes.
    QCOMPARE(QUrl::fromEncoded(url, QUrl::StrictMode).toLocalFile(), QString::fromUtf8(path));
}

void TestTextHelpers::urlEscapedField_data()
{
    QTest::addColumn<QByteArray>("field"); // every byte of the field, its width included
    QTest::addColumn<QByteArray>("expected");

    // The field is a fixed-width buffer: writing stops at the first zero, so "a b\0cd" gives
    // "a%20b".
    QTest::newRow("ends at its zero") << QByteArray("a b\0cd", 6) << QByteArray("a%20b");
    QTest::newRow("unsafe bytes after the zero are not looked at")
        << QByteArray("x\0'<\xff", 5) << QByteArray("x");
    QTest::newRow("empty") << QByteArray("\0abc", 4) << QByteArray();
    QTest::newRow("no zero: every byte of the width")
        << QByteArray("ab c'") << QByteArray("ab%20c%27");
    // The '#' in the final byte becomes %23, so escaping runs right to the last byte of the width.
    QTest::newRow("escape in the last byte")
        << QByteArray("IMG_0001 (ann's).jpg#") << QByteArray("IMG_0001%20%28ann%27s%29.jpg%23");
}

void TestTextHelpers::urlEscapedField()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, expected);
    // Guard bytes after the room the caller promised: nothing may be written there.
    QByteArray out(3 * field.size() + 8, '#');
    // Each source byte takes at most three output bytes ('%XX'), which is why 3 * size is the room
    // given. The returned pointer ends the written text.
    char* const end = WriteUrlEscapedField(out.data(), field.constData(), field.size());
    QCOMPARE(QByteArray(out.constData(), end - out.constData()), expected);
    QCOMPARE(out.right(8), QByteArray(8, '#'));
}

void TestTextHelpers::formatResource_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("expected");

    // Every row formats the same three arguments: "DskLst", 7 and -5.
    QTest::newRow("list name") << QByteArray("%s%.2d") << QByteArray("DskLst07");
    // Precision sets a minimum digit count after the sign: 7 stays "7" under %d, and -5 under %.2d
    // becomes "-05".
    QTest::newRow("precision pads a negative number after its sign")
        << QByteArray("%s %d %.2d") << QByteArray("DskLst 7 -05");
    // The l and ll length modifiers are accepted and print the same values as %d.
    QTest::newRow("long conversion") << QByteArray("[%s|%ld|%lld]") << QByteArray("[DskLst|7|-5]");
    QTest::newRow("percent sign") << QByteArray("100%% %s") << QByteArray("100% DskLst");
    // The fourth conversion has no argument left and writes nothing, while the text after it is
    // kept.
    QTest::newRow("more conversions than arguments")
        << QByteArray("%s%d%d%s!") << QByteArray("DskLst7-5!");
    QTest::newRow("pieces longer than a short copy")
        << QByteArray("The slide-show list is named %s; it is number %d of %.2d here.")
        << QByteArray("The slide-show list is named DskLst; it is number 7 of -05 here.");
    // %x takes no argument, since the following %s still receives "DskLst"; a lone trailing '%' is
    // copied as text.
    QTest::newRow("unknown conversion stays as text")
        << QByteArray("%x %s %") << QByteArray("%x DskLst %");
}

void TestTextHelpers::formatResource()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, expected);
    // The arguments mix a byte string, an int and a qint64, each matched to the conversions in
    // order.
    QCOMPARE(FormatResource(format, {QByteArray("DskLst"), 7, qint64(-5)}), expected);
}

void TestTextHelpers::formatResourceWide()
{
    // Precision never cuts digits: 100 under %.2d prints in full, and 1 << 40 prints as
    // 1099511627776 through %ld.
    QCOMPARE(FormatResource("%.2d|%ld", {100, qint64(1) << 40}), QByteArray("100|1099511627776"));
    // The qint64 minimum, whose magnitude has no positive qint64, must still print all its digits.
    QCOMPARE(FormatResource("%d", {std::numeric_limits<qint64>::min()}),
             QByteArray("-9223372036854775808"));
}

void TestTextHelpers::formatNumbers_data()
{
    QTest::addColumn<qint64>("number");
    // Each number of digits short numbers are written with, its edges, and
    // what lies beyond them.
    for (const qint64 number :
         {0, 7, 9, 10, 42, 99, 100, 305, 999, 1000, 1024, 9999, 10000, 123456, -1, -9999})
        QTest::newRow(qPrintable(QString::number(number))) << number;
}

void TestTextHelpers::formatNumbers()
{
    QFETCH(qint64, number);
    QCOMPARE(FormatResource("[%d]", {number}), "[" + QByteArray::number(number) + "]");
}

void TestTextHelpers::outcomeTexts_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("title");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("bitmap");

    // Outcomes are given as raw integers cast to EOutcome; the merged and updated rows share one
    // bitmap and differ in their strings.
    QTest::newRow("merged") << 115 << IDS_MERGED_TITLE << IDS_MERGED_TEXT << IDB_CELEBRATION;
    QTest::newRow("updated") << 116 << IDS_UPDATED_TITLE << IDS_UPDATED_TEXT << IDB_CELEBRATION;
    QTest::newRow("failed") << 0 << IDS_FAILED_TITLE << IDS_FAILED_TEXT << IDB_STOP;
    // A value outside the outcomes the texts know gets the same failure texts and stop bitmap as
    // 0.
    QTest::newRow("a background kind is no outcome")
        << 1042 << IDS_FAILED_TITLE << IDS_FAILED_TEXT << IDB_STOP;
}

void TestTextHelpers::outcomeTexts()
{
    QFETCH(int, outcome);
    QFETCH(int, title);
    QFETCH(int, text);
    QFETCH(int, bitmap);

    // The numbers are those the texts know the outcomes by.
    const COutcomeTexts texts = GetOutcomeTexts(EOutcome(outcome));
    // Checked first so that two empty strings cannot pass the comparisons below by matching each
    // other.
    QVERIFY(!texts.title.isEmpty());
    QCOMPARE(texts.title, LoadString(title));
    QCOMPARE(texts.text, LoadString(text));
    QCOMPARE(texts.bitmap, bitmap);
}
