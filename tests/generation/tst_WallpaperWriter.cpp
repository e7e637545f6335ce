/*
 * Exercises CWallpaperWriter end to end on a CGenerationFixture, whose temporary folder holds a
 * prog/ program folder and whose document, store and clock the writer reads. Each test sets
 * options on fx.doc, builds a writer, calls Generate, WriteSlideShowPage, CopyWallpaper or
 * PickListName, and then inspects the bytes left on disk. Expected pages are built from the string
 * table's own texts or from golden files. Fault tests break one input at a time, through special
 * files, folders where files belong, size limits or damaged templates. They check that earlier
 * good files survive and that the error text names the cause.
 */
#include "tests/generation/tst_WallpaperWriter.h"

#include "common/FileUrl.h"
#include "tests/generation/GenerationFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/resources/StringTable.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

// Registers EOutcome so that data columns and QFETCH can hold it.
Q_DECLARE_METATYPE(EOutcome)

namespace {
QByteArray Num(qint64 value)
{
    return QByteArray::number(value);
}

// The frame element as the desktop page must carry it; the note after it is
// the string table's own wording.
QByteArray ExpectedFrame(const QByteArray& base, qint64 top, qint64 left, qint64 height,
                         qint64 width, const QByteArray& src)
{
    // The note is the frame text from its first "<!--" onwards; the element before it is rebuilt
    // here so its numbers and URL are checked exactly.
    const QByteArray table = LoadString(IDS_FRAME_TEXT).toUtf8();
    // Arguments go top, left, height, width: merge passes CRect{10, 20, 310, 420} as top 20, left
    // 10, height 420 - 20 = 400 and width 310 - 10 = 300.
    return "<IFRAME NAME=\"" + base +
           "\" ALLOWTRANSPARENCY STYLE=\"position: absolute; top: " + Num(top) +
           "; left: " + Num(left) + "; height: " + Num(height) + "; width: " + Num(width) +
           "\" SRC=\"" + src + "\" ></IFRAME>" + table.mid(table.indexOf("<!--"));
}

QByteArray ReplacedOnce(QByteArray text, const QByteArray& tag, const QByteArray& with)
{
    const qsizetype at = text.indexOf(tag);
    // Only the first occurrence is replaced. A missing tag gives a text no page contains, so the
    // comparison fails instead of matching an unchanged page.
    return at < 0 ? QByteArray("<tag missing>") : text.replace(at, tag.size(), with);
}

// The text between the first `open` and the next `close` after it.
QByteArray Between(const QByteArray& text, const QByteArray& open, const QByteArray& close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return QByteArray();
    const qsizetype from = start + open.size();
    // The close is searched only after the open, so a close earlier in the text is skipped; if
    // either one is missing, the result is empty.
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? QByteArray() : text.mid(from, end - from);
}

QString LocalFileOf(const QByteArray& url)
{
    // Strict parsing fails on any malformed escape, leaving an empty path that no expected path
    // equals.
    return QUrl::fromEncoded(url, QUrl::StrictMode).toLocalFile();
}

QByteArray Golden(const QByteArray& name, const QByteArray& root)
{
    // Golden pages name the temporary folder as "@DIR@": its path without the
    // leading '/', which needs no escaping.
    QFile file(QStringLiteral(GB_GOLDEN_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly))
        return "<golden file missing: " + name + ">";
    // A root of "/tmp/x" is put in as "tmp/x".
    return file.readAll().replace("@DIR@", root.mid(1));
}

// The frame used by the pattern golden page; the solid page keeps the fixture's default frame.
const CRect kWideFrame{100, 50, 330, 180};
} // namespace

void TestWallpaperWriter::interval_data()
{
    QTest::addColumn<int>("schedule");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("transition");
    QTest::addColumn<QByteArray>("call");

    // Init's first argument is the fixture clock's time and its second is the interval in seconds:
    // a count of 2 with unit 1 gives 2 × 60 = 120.
    QTest::newRow("every 2 minutes")
        << SCHED_INTERVAL << 2 << 1 << 1 << QByteArray("Init(1000000000, 120, 1);");
    // Unit 0 counts seconds, so 30 stays 30; transition 0 makes the last argument 0.
    QTest::newRow("every 30 seconds, no effects")
        << SCHED_INTERVAL << 30 << 0 << 0 << QByteArray("Init(1000000000, 30, 0);");
    // An each-start schedule passes interval 0, whatever the count.
    QTest::newRow("each start") << SCHED_EACH_START << 5 << 1 << 1
                                << QByteArray("Init(1000000000, 0, 1);");
    // First-start-each-day passes the negated unit length, -1 or -60, and ignores the count of 5.
    QTest::newRow("first start each day, unit seconds")
        << SCHED_FIRST_DAILY << 5 << 0 << 1 << QByteArray("Init(1000000000, -1, 1);");
    QTest::newRow("first start each day, unit minutes")
        << SCHED_FIRST_DAILY << 5 << 1 << 1 << QByteArray("Init(1000000000, -60, 1);");
    // 480 minutes gives 28800 seconds, and transition 7 is written as 1.
    QTest::newRow("any nonzero transition is on")
        << SCHED_INTERVAL << 480 << 1 << 7 << QByteArray("Init(1000000000, 28800, 1);");
}

void TestWallpaperWriter::interval()
{
    QFETCH(int, schedule);
    QFETCH(int, count);
    QFETCH(int, unit);
    QFETCH(int, transition);
    QFETCH(QByteArray, call);

    CGenerationFixture fx;
    fx.doc.SetSchedule(schedule, count, unit);
    fx.doc.SetTransition(transition);
    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    const QByteArray page = fx.Path("prog/DskLst00.htm");
    QVERIFY(writer.WriteSlideShowPage(page));
    // Between takes the text from the first <SCRIPT> to the next </SCRIPT>, so the Init call must
    // be all that this block holds.
    QCOMPARE(Between(ReadBytes(page), "<SCRIPT>", "</SCRIPT>"), call);
}

void TestWallpaperWriter::libraryPath_data()
{
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QByteArray>("expected"); // "@PROG@" is the program folder

    // With no setting, or an empty one, the script source falls back to the default library in the
    // program folder.
    QTest::newRow("no setting") << false << QByteArray() << QByteArray("@PROG@ReelUtil.dll");
    QTest::newRow("empty setting") << true << QByteArray() << QByteArray("@PROG@ReelUtil.dll");
    QTest::newRow("setting with blanks")
        << true << QByteArray("/opt/Reel Util/lib.dll") << QByteArray("/opt/Reel%20Util/lib.dll");
    // Each character here that could close the quoted attribute or start markup is escaped while
    // '/' stays, so the setting cannot leave the SRC value.
    QTest::newRow("setting that would end the attribute")
        << true << QByteArray("/opt/x' onerror='alert(1)//<b>#%.dll")
        << QByteArray("/opt/x%27%20onerror%3D%27alert%281%29//%3Cb%3E%23%25.dll");
}

void TestWallpaperWriter::libraryPath()
{
    QFETCH(bool, configured);
    QFETCH(QByteArray, setting);
    QFETCH(QByteArray, expected);

    CGenerationFixture fx;
    // The setting is written to the machine store under Scripts/JScript.
    if (configured)
        fx.machine.Set("Scripts", "JScript", setting);
    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    const QByteArray page = fx.Path("prog/DskLst00.htm");
    QVERIFY(writer.WriteSlideShowPage(page));
    // The program folder is escaped the same way, since the temporary path may hold characters
    // that need it.
    expected.replace("@PROG@", UrlEscaped(fx.Path("prog/")));
    // Only the text up to the next "'>" is compared, so a stray quote inside the path would cut
    // the value short and fail.
    QCOMPARE(Between(ReadBytes(page), "<SCRIPT SRC='", "'>"), "res://" + expected + "/#104");
}

void TestWallpaperWriter::goldenPages_data()
{
    QTest::addColumn<bool>("pattern");
    QTest::newRow("solid") << false;
    QTest::newRow("pattern") << true;
}

void TestWallpaperWriter::goldenPages()
{
    QFETCH(bool, pattern);

    CGenerationFixture fx;
    const QByteArray kind = pattern ? "pattern" : "solid";
    // The pattern row sets each option that reaches the pages, so a change in how any of them is
    // written shows up against the golden files.
    if (pattern) {
        fx.doc.SetBackground(BK_PATTERN);
        fx.doc.SetPattern(fx.Path("Pat terns/x.bmp"));
        fx.doc.SetSolidColor(0x0000FF); // the pattern page's colour is fixed
        fx.doc.SetFrameRect(kWideFrame);
        fx.doc.SetPinCorner(ID_PIN_TOP_RIGHT);
        fx.doc.SetFrameColor(0x504080);
        fx.doc.SetSchedule(SCHED_FIRST_DAILY, 2, 1);
        fx.doc.SetTransition(0);
        fx.AddPhoto(fx.Path("photos/a.jpg"), 400, 300);
        fx.AddPhoto(fx.Path("photos/My b.jpg"), 480, 640);
    }

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    // Both the solid and the pattern background put the page in the program folder and report
    // Updated.
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Updated);
    QCOMPARE(writer.GetDesktopPagePath(), fx.Path("prog/DskMain.htm"));
    // Both pages must equal their golden files byte for byte once the folder placeholder is filled
    // in.
    QCOMPARE(ReadBytes(fx.Path("prog/DskMain.htm")), Golden(kind + "-DskMain.htm", fx.root));
    QCOMPARE(ReadBytes(fx.Path("prog/DskLst00.htm")), Golden(kind + "-DskLst00.htm", fx.root));
    QVERIFY(writer.GetWarnings().isEmpty());
}

void TestWallpaperWriter::merge_data()
{
    QTest::addColumn<QByteArray>("wallpaperName");
    QTest::addColumn<QByteArray>("wallpaper");
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("listBase");

    QTest::newRow("foreign page in another folder")
        << QByteArray("home.htm") << QByteArray("<html><body><p>Hello</p></body></html>")
        << QByteArray("</body>") << QByteArray("DskLst00");
    // The page already names DskLst00 and DskLst01, so the slide show takes the lowest free name,
    // DskLst02.
    QTest::newRow("page naming DskLst00 and DskLst01")
        << QByteArray("home.htm")
        << QByteArray("<HTML><BODY><!-- DskLst00 --><P>see DskLst01.htm</P></BODY></HTML>")
        << QByteArray("</BODY>") << QByteArray("DskLst02");
    // The upper-case tag wins even though the lower-case one comes first, and only that tag is
    // replaced.
    QTest::newRow("both lower- and upper-case tags take the upper-case one")
        << QByteArray("home.htm") << QByteArray("<html><body>a</body>b</BODY></html>")
        << QByteArray("</BODY>") << QByteArray("DskLst00");
    QTest::newRow("mixed-case tag")
        << QByteArray("home.htm") << QByteArray("<HTML><Body>x</Body></HTML>")
        << QByteArray("</Body>") << QByteArray("DskLst00");
    // DskMain.htm is itself the wallpaper and already names DskLst00, so it is extended in place
    // with DskLst01.
    QTest::newRow("our page with its marker removed is extended in place")
        << QByteArray("DskMain.htm")
        << QByteArray("<HTML><BODY><IFRAME NAME=\"DskLst00\" SRC=\"DskLst00.htm\"></IFRAME>"
                      "</BODY></HTML>")
        << QByteArray("</BODY>") << QByteArray("DskLst01");
}

void TestWallpaperWriter::merge()
{
    QFETCH(QByteArray, wallpaperName);
    QFETCH(QByteArray, wallpaper);
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, listBase);

    CGenerationFixture fx;
    QVERIFY(MakeFolder(fx.Path("web")));
    const QByteArray wallpaperPath = fx.Path("web/" + wallpaperName);
    QVERIFY(WriteBytes(wallpaperPath, wallpaper));
    fx.doc.SetBackground(BK_WALLPAPER);
    fx.doc.SetCurrentWallpaper(wallpaperPath);
    // This frame gives the top 20, left 10, height 400 and width 300 that are checked below.
    fx.doc.SetFrameRect(CRect{10, 20, 310, 420});
    fx.AddPhoto("/p/a.jpg", 100, 100);

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Merged);

    const QByteArray page = fx.Path("web/DskMain.htm");
    const QByteArray listPage = fx.Path("web/" + listBase + ".htm");
    QCOMPARE(writer.GetDesktopPagePath(), page);
    // The expected page is the wallpaper with its chosen closing tag replaced once by the frame,
    // whose SRC is a file URL to the list page beside it.
    QCOMPARE(ReadBytes(page),
             ReplacedOnce(wallpaper, tag,
                          ExpectedFrame(listBase, 20, 10, 400, 300, "file://" + listPage)));
    // When the copy is a separate file, the user's own page must be left byte for byte as it was.
    if (wallpaperName != "DskMain.htm")
        QCOMPARE(ReadBytes(wallpaperPath), wallpaper);
    QVERIFY(ReadBytes(listPage).contains("myPics[0] = new DskImg('file:///p/a.jpg'"));
    // A merge writes only into the wallpaper's folder; the program folder gets no slide show.
    QVERIFY(!QFile::exists(fx.Path("prog/DskLst00.htm")));
}

void TestWallpaperWriter::secondRun()
{
    CGenerationFixture fx;
    QVERIFY(MakeFolder(fx.Path("web")));
    // The first run has a page folder set, so its page lands in web/ rather than prog/.
    fx.profile.values.insert("Files/WebPage", QString::fromUtf8(fx.Path("web")));
    CWallpaperWriter first(fx.doc, fx.store, fx.clock);
    QCOMPARE(first.Generate("DskMain.htm"), EOutcome::Updated);
    const QByteArray page = first.GetDesktopPagePath();
    QCOMPARE(page, fx.Path("web/DskMain.htm"));
    const QByteArray pageBefore = ReadBytes(page);

    // The page is now the wallpaper; the next run keeps it and refreshes only
    // the slide show beside it, whatever folder the settings name by then.
    fx.profile.values.remove("Files/WebPage");
    fx.doc.SetBackground(BK_WALLPAPER);
    fx.doc.SetCurrentWallpaper(page);
    fx.doc.SetSolidColor(0xFF0000);
    fx.AddPhoto("/p/new.jpg", 100, 100);
    // One day later the clock reads 1000000000 + 86400 = 1000086400, so the new Init call shows
    // the list page was rewritten.
    fx.clock.now += 86400;
    CWallpaperWriter second(fx.doc, fx.store, fx.clock);
    QCOMPARE(second.Generate("DskMain.htm"), EOutcome::Updated);

    QCOMPARE(second.GetDesktopPagePath(), page);
    // The changed colour would alter a freshly written desktop page, so equal bytes show that the
    // page was not rewritten.
    QCOMPARE(ReadBytes(page), pageBefore);
    const QByteArray list = ReadBytes(fx.Path("web/DskLst00.htm"));
    QVERIFY(list.contains("new DskImg('file:///p/new.jpg'"));
    QVERIFY(list.contains("Init(1000086400, "));
    QVERIFY(!QFile::exists(fx.Path("prog/DskLst00.htm")));
    // The page names DskLst00, yet the run reuses that list instead of picking a new number as a
    // merge would.
    QVERIFY(!QFile::exists(fx.Path("web/DskLst01.htm")));
}

void TestWallpaperWriter::zeroByteWallpaper_data()
{
    QTest::addColumn<QByteArray>("wallpaperName");
    QTest::newRow("copy beside the page") << QByteArray("home.htm");
    // Here the wallpaper is the page itself, so the merge rewrites the same file and has to leave
    // it shorter than it was.
    QTest::newRow("page named DskMain.htm itself") << QByteArray("DskMain.htm");
}

void TestWallpaperWriter::zeroByteWallpaper()
{
    QFETCH(QByteArray, wallpaperName);

    CGenerationFixture fx;
    QVERIFY(MakeFolder(fx.Path("web")));
    const QByteArray text = "<html><body>hi</body></html>";
    const QByteArray wallpaperPath = fx.Path("web/" + wallpaperName);
    // What follows the zero byte is longer than the frame text, so without
    // cutting it off the page would end in left-over bytes.
    QVERIFY(WriteBytes(wallpaperPath, text + '\0' + QByteArray(4000, 'x')));
    fx.doc.SetBackground(BK_WALLPAPER);
    fx.doc.SetCurrentWallpaper(wallpaperPath);

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    // The text is cut at the zero byte before the tag is searched, so the merge goes ahead.
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Merged);
    const QByteArray list = fx.Path("web/DskLst00.htm");
    QCOMPARE(
        ReadBytes(fx.Path("web/DskMain.htm")),
        ReplacedOnce(text, "</body>", ExpectedFrame("DskLst00", 0, 0, 200, 200, "file://" + list)));
}

void TestWallpaperWriter::urlsDecodeToPaths()
{
    CGenerationFixture fx;
    // Folder and file names hold blanks, quotes, '<', '&', '#' and '%', each of which would end an
    // attribute or change a URL if left raw.
    const QByteArray pageFolder = fx.Path("we b#'\"<&%");
    const QByteArray photo = fx.Path("ph o'to\"s/<a> #1&%20.jpg");
    const QByteArray pattern = fx.Path("pat\"'tern/x <y>#.bmp");
    QVERIFY(MakeFolder(pageFolder));
    fx.profile.values.insert("Files/WebPage", QString::fromUtf8(pageFolder));
    fx.doc.SetBackground(BK_PATTERN);
    fx.doc.SetPattern(pattern);
    fx.AddPhoto(photo, 300, 400);

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Updated);

    const QByteArray page = ReadBytes(pageFolder + "/DskMain.htm");
    const QByteArray list = ReadBytes(pageFolder + "/DskLst00.htm");
    // The first SRC="..." in the desktop page is the frame's URL of the list page.
    const QByteArray frameUrl = Between(page, "SRC=\"", "\"");
    const QByteArray patternUrl = Between(page, "BACKGROUND='", "'");
    const QByteArray photoUrl = Between(list, "new DskImg('", "'");
    // Each URL, parsed strictly and turned back into a path, must give the exact path it came
    // from.
    QCOMPARE(LocalFileOf(frameUrl), QString::fromUtf8(pageFolder + "/DskLst00.htm"));
    QCOMPARE(LocalFileOf(patternUrl), QString::fromUtf8(pattern));
    QCOMPARE(LocalFileOf(photoUrl), QString::fromUtf8(photo));
    // The rest of the photo's line is still intact after the URL.
    QVERIFY(list.contains(photoUrl + "', 0, 0, 157, 200);Init("));
}

void TestWallpaperWriter::pickListName_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("expected");

    QByteArray upTo98;
    for (int i = 0; i <= 98; ++i)
        upTo98 += "DskLst" + QByteArray::number(i).rightJustified(2, '0') + ' ';

    // The rows show the lowest number from 00 to 99 that is not found in the text replacing the
    // name's own number, with folder and extension kept.
    QTest::newRow("not mentioned") << QByteArray("<p>x</p>") << QByteArray("/w/DskLst00.htm")
                                   << true << QByteArray("/w/DskLst00.htm");
    QTest::newRow("00 and 01 taken")
        << QByteArray("DskLst00 DskLst01") << QByteArray("/w/DskLst00.htm") << true
        << QByteArray("/w/DskLst02.htm");
    QTest::newRow("gap is used") << QByteArray("DskLst00 DskLst02") << QByteArray("/w/DskLst00.htm")
                                 << true << QByteArray("/w/DskLst01.htm");
    QTest::newRow("only 01 mentioned keeps 00")
        << QByteArray("DskLst01") << QByteArray("/w/DskLst00.htm") << true
        << QByteArray("/w/DskLst00.htm");
    // Matching is byte-exact, so differently cased names do not count and 00 stays free.
    QTest::newRow("compared as written")
        << QByteArray("dsklst00 DSKLST00") << QByteArray("/w/DskLst00.htm") << true
        << QByteArray("/w/DskLst00.htm");
    QTest::newRow("base of two characters")
        << QByteArray("ab") << QByteArray("/w/ab.htm") << true << QByteArray("/w/ab.htm");
    QTest::newRow("no extension, no folder")
        << QByteArray("DskLst00") << QByteArray("DskLst00") << true << QByteArray("DskLst01");
    // upTo98 mentions every number from 00 to 98, each padded to two digits, so only 99 remains.
    QTest::newRow("99 is the last free number")
        << upTo98 << QByteArray("/w/DskLst00.htm") << true << QByteArray("/w/DskLst99.htm");
    // With 99 also taken, the call fails and leaves the name as it was.
    QTest::newRow("every number taken") << upTo98 + "DskLst99" << QByteArray("/w/DskLst00.htm")
                                        << false << QByteArray("/w/DskLst00.htm");
}

void TestWallpaperWriter::pickListName()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, name);
    QFETCH(bool, ok);
    QFETCH(QByteArray, expected);

    // name is both input and output; it is compared after the call against the row's expected
    // name.
    QCOMPARE(CWallpaperWriter::PickListName(text, name), ok);
    QCOMPARE(name, expected);
}

namespace {
enum CopyCase
{
    PlainCopy,
    LargeCopy,
    SamePath,
    DiffersInCase,
    LinkToTarget,
    MissingSource,
    TargetIsFolder,
    TargetOnFullDisk
};
}

void TestWallpaperWriter::copyWallpaper_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain copy over a longer file") << int(PlainCopy) << true;
    QTest::newRow("copy of several reads") << int(LargeCopy) << true;
    QTest::newRow("same path") << int(SamePath) << true;
    QTest::newRow("paths differ only in case") << int(DiffersInCase) << true;
    QTest::newRow("source is a link to the target") << int(LinkToTarget) << true;
    QTest::newRow("missing source") << int(MissingSource) << false;
    QTest::newRow("target is a folder") << int(TargetIsFolder) << false;
    QTest::newRow("target on a full disk") << int(TargetOnFullDisk) << false;
}

void TestWallpaperWriter::copyWallpaper()
{
    QFETCH(int, setup);
    QFETCH(bool, ok);

    CGenerationFixture fx;
    QByteArray source = fx.Path("home.htm");
    QByteArray target = fx.Path("DskMain.htm");
    QByteArray text = "<html><body>mine</body></html>";
    QByteArray expectedTarget = text;
    switch (setup) {
    case PlainCopy:
        // A target longer than the source must be cut to the copy's length, not overwritten only
        // in part.
        QVERIFY(WriteBytes(target, QByteArray(500, 'o')));
        break;
    case LargeCopy:
        // Appending decimal numbers grows the text past 300000 bytes, long enough to need several
        // reads.
        for (int i = 0; text.size() < 300000; ++i)
            text += QByteArray::number(i);
        expectedTarget = text;
        break;
    case SamePath:
        // Copying a file onto itself must succeed and leave its text intact.
        target = source;
        break;
    case DiffersInCase:
        // Another file on a case-sensitive file system: it gets the copy.
        target = fx.Path("HOME.htm");
        break;
    case LinkToTarget:
        // The source is a symbolic link to the target, so both names reach one file; the copy must
        // succeed without emptying it.
        source = fx.Path("link.htm");
        QVERIFY(WriteBytes(target, text));
        QVERIFY(QFile::link(QString::fromUtf8(target), QString::fromUtf8(source)));
        break;
    case MissingSource:
        source = fx.Path("none.htm");
        // "<unreadable>" is the text these tests compare against for a path that cannot be read as
        // a file.
        expectedTarget = "<unreadable>"; // nothing is created
        break;
    case TargetIsFolder:
        QVERIFY(MakeFolder(target));
        expectedTarget = "<unreadable>";
        break;
    case TargetOnFullDisk:
        if (!QFile::exists("/dev/full"))
            QSKIP("this system has no /dev/full");
        // /dev/full can be opened for writing but fails each write, so the copy must report
        // failure.
        QVERIFY(QFile::link("/dev/full", QString::fromUtf8(target)));
        break;
    }
    // The linked and missing-source cases must not write the source: one already points at the
    // target, and the other must not exist.
    if (setup != LinkToTarget && setup != MissingSource)
        QVERIFY(WriteBytes(source, text));

    // CopyWallpaper is callable on a const writer.
    const CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    QCOMPARE(writer.CopyWallpaper(target, source), ok);
    if (setup != TargetOnFullDisk) // reading it would never end
        QCOMPARE(ReadBytes(target), expectedTarget);
    // In every case that has a source, the source keeps its text whether or not the copy succeeds.
    if (setup != MissingSource)
        QCOMPARE(ReadBytes(source), text);
}

void TestWallpaperWriter::missingPlaceholder_data()
{
    QTest::addColumn<QByteArray>("placeholder");
    // Each of the seven placeholders of the slide-show template is removed in turn.
    for (const char* token : {"$JAVA_SRC$", "$COLOR$", "$INITPAGE$", "$INTERVAL$", "$DAYNUM$",
                              "$TRANSITION$", "$PIC_LIST$"})
        QTest::newRow(token) << QByteArray(token);
}

void TestWallpaperWriter::missingPlaceholder()
{
    QFETCH(QByteArray, placeholder);

    CGenerationFixture fx;
    fx.AddPhoto("/p/a.jpg", 10, 10);
    CPageTemplates templates = CPageTemplates::FromStringTable();
    // Confirms the placeholder is there, so removing it really changes the template.
    QVERIFY(templates.slideShowPage.contains(placeholder));
    templates.slideShowPage.replace(placeholder, "");
    const QByteArray page = fx.Path("prog/DskLst00.htm");
    // A page from an earlier run, which a failed write must leave alone.
    QVERIFY(WriteBytes(page, "an older page"));

    // The fourth argument hands the writer the altered templates instead of the string table's.
    CWallpaperWriter writer(fx.doc, fx.store, fx.clock, templates);
    QVERIFY(!writer.WriteSlideShowPage(page));
    // The last slide show keeps running.
    QCOMPARE(ReadBytes(page), QByteArray("an older page"));
}

void TestWallpaperWriter::brokenTemplateFailsGenerate_data()
{
    QTest::addColumn<bool>("desktopTemplate");
    QTest::addColumn<QByteArray>("placeholder");
    QTest::addColumn<bool>("desktopWritten");

    // A broken slide-show template fails only after the desktop page, with its frame, has been
    // written.
    QTest::newRow("slide-show page without its picture list")
        << false << QByteArray("$PIC_LIST$") << true;
    QTest::newRow("desktop page without its body options")
        << true << QByteArray("$BODY_OPT$") << false;
    // A desktop template without its closing tag has nowhere to put the frame.
    QTest::newRow("desktop page template without a closing body tag")
        << true << QByteArray("</BODY>") << false;
}

void TestWallpaperWriter::brokenTemplateFailsGenerate()
{
    QFETCH(bool, desktopTemplate);
    QFETCH(QByteArray, placeholder);
    QFETCH(bool, desktopWritten);

    CGenerationFixture fx;
    CPageTemplates templates = CPageTemplates::FromStringTable();
    // Edits go through a reference into the template the row chooses.
    QByteArray& text = desktopTemplate ? templates.desktopPage : templates.slideShowPage;
    QVERIFY(text.contains(placeholder));
    text.replace(placeholder, "");

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock, templates);
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Failed);
    // The desktop page comes first and stays as far as it got.
    QCOMPARE(ReadBytes(fx.Path("prog/DskMain.htm")).contains("<IFRAME NAME=\"DskLst00\""),
             desktopWritten);
    // No slide-show page is left half made.
    QVERIFY(!QFile::exists(fx.Path("prog/DskLst00.htm")));
}

namespace {
enum Fault
{
    MissingWallpaper,
    WallpaperIsFolder,
    NoClosingTag,
    EmptyWallpaper,
    ZeroBeforeClosingTag,
    NoWallpaperSet,
    EveryListNumberTaken,
    CopyTargetIsFolder,
    PageFolderUnwritable,
    ListPageIsFolder,
    DesktopPageOnFullDisk,
    ListPageOnFullDisk,
    UnknownBackground
};
}

void TestWallpaperWriter::badInputs_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("wallpaper cannot be read") << int(MissingWallpaper);
    QTest::newRow("wallpaper is a folder") << int(WallpaperIsFolder);
    QTest::newRow("wallpaper without closing body tag") << int(NoClosingTag);
    QTest::newRow("empty wallpaper") << int(EmptyWallpaper);
    QTest::newRow("zero byte before the closing tag") << int(ZeroBeforeClosingTag);
    QTest::newRow("no wallpaper named") << int(NoWallpaperSet);
    QTest::newRow("every slide-show number up to 99 taken") << int(EveryListNumberTaken);
    QTest::newRow("copy target is a folder") << int(CopyTargetIsFolder);
    QTest::newRow("page folder cannot be written") << int(PageFolderUnwritable);
    QTest::newRow("slide-show page is a folder") << int(ListPageIsFolder);
    QTest::newRow("desktop page on a full disk") << int(DesktopPageOnFullDisk);
    QTest::newRow("slide-show page on a full disk") << int(ListPageOnFullDisk);
    QTest::newRow("unknown background kind") << int(UnknownBackground);
}

void TestWallpaperWriter::badInputs()
{
    QFETCH(int, fault);

    CGenerationFixture fx;
    QVERIFY(MakeFolder(fx.Path("web")));
    const QByteArray home = fx.Path("web/home.htm");
    QByteArray homeText = "<html><body>mine</body></html>";
    // Faults up to "copy target is a folder" go through a wallpaper background with web/home.htm;
    // the others leave the wallpaper out and break the program folder or the background instead.
    bool useWallpaper = true;
    switch (fault) {
    case MissingWallpaper:
        // The check at the end expects this text back from a path that cannot be read as a file.
        homeText = "<unreadable>";
        break;
    case WallpaperIsFolder:
        QVERIFY(MakeFolder(home));
        homeText = "<unreadable>";
        break;
    case NoClosingTag:
        homeText = "<html><body><p>open</p></html>";
        break;
    case EmptyWallpaper:
        homeText = "";
        break;
    case ZeroBeforeClosingTag:
        // The explicit length of 27 keeps the zero byte that an unsized literal would end at.
        homeText = QByteArray("<html><body>\0</body></html>", 27);
        break;
    case NoWallpaperSet:
        break;
    case EveryListNumberTaken:
        homeText = "<html><body>";
        // Mentioning every number from 00 to 99 leaves PickListName no name for the slide show.
        for (int i = 0; i <= 99; ++i)
            homeText += "DskLst" + QByteArray::number(i).rightJustified(2, '0') + ' ';
        homeText += "</body></html>";
        break;
    case CopyTargetIsFolder:
        QVERIFY(MakeFolder(fx.Path("web/DskMain.htm")));
        break;
    case PageFolderUnwritable:
        useWallpaper = false;
        // Without the program folder, no page can be written there.
        QVERIFY(QDir(QString::fromUtf8(fx.Path("prog"))).removeRecursively());
        break;
    case ListPageIsFolder:
        useWallpaper = false;
        QVERIFY(MakeFolder(fx.Path("prog/DskLst00.htm")));
        break;
    case DesktopPageOnFullDisk:
    case ListPageOnFullDisk:
        if (!QFile::exists("/dev/full"))
            QSKIP("this system has no /dev/full");
        useWallpaper = false;
        // The link turns one page's write into a write to /dev/full, which fails.
        QVERIFY(QFile::link("/dev/full", QString::fromUtf8(fx.Path(fault == DesktopPageOnFullDisk
                                                                       ? "prog/DskMain.htm"
                                                                       : "prog/DskLst00.htm"))));
        break;
    case UnknownBackground:
        useWallpaper = false;
        QVERIFY(WriteBytes(fx.Path("prog/DskMain.htm"), "the last good page"));
        // Passes the value of EOutcome::Updated as a background kind, which Generate must refuse.
        fx.doc.SetBackground(int(EOutcome::Updated));
        break;
    }
    if (useWallpaper) {
        fx.doc.SetBackground(BK_WALLPAPER);
        if (fault != NoWallpaperSet)
            fx.doc.SetCurrentWallpaper(home);
        if (fault != MissingWallpaper && fault != WallpaperIsFolder)
            QVERIFY(WriteBytes(home, homeText));
    }

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Failed);

    if (useWallpaper) {
        // The user's page keeps its text, or stays unreadable, in every wallpaper case.
        QCOMPARE(ReadBytes(home), homeText);
        // Only a usable wallpaper is copied; then the copy is left as it was.
        if (fault == EveryListNumberTaken)
            QCOMPARE(ReadBytes(fx.Path("web/DskMain.htm")), homeText);
        else if (fault != CopyTargetIsFolder)
            QVERIFY(!QFile::exists(fx.Path("web/DskMain.htm")));
        // No list page is left at the first or the last number either.
        QVERIFY(!QFile::exists(fx.Path("web/DskLst00.htm")));
        QVERIFY(!QFile::exists(fx.Path("web/DskLst99.htm")));
    }
    if (fault == UnknownBackground) {
        // A refused run keeps the last good desktop page and writes no slide show.
        QCOMPARE(ReadBytes(fx.Path("prog/DskMain.htm")), QByteArray("the last good page"));
        QVERIFY(!QFile::exists(fx.Path("prog/DskLst00.htm")));
    }
    // Losing the program folder adds exactly one warning, the string table's program-folder
    // message.
    if (fault == PageFolderUnwritable)
        QCOMPARE(writer.GetWarnings(), QStringList{LoadString(IDS_MSG_PROGRAM_FOLDER)});
}

namespace {
enum ReasonCase
{
    DesktopPageFull,
    SlideShowPageFull,
    SlideShowPageIsFolder,
    CopyTargetIsAFolder,
    WallpaperMissing,
    DesktopTemplateBroken
};
}

void TestWallpaperWriter::failureReasons_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<EOutcome>("outcome"); // what a run with the cause removed comes to
    // What the reason must name; "@DIR@" is the temporary folder and
    // "@EFBIG@" the system's words for a file grown past its limit.
    QTest::addColumn<QStringList>("mentions");

    QTest::newRow("desktop page on a full disk")
        << int(DesktopPageFull) << EOutcome::Updated
        << QStringList{"Cannot write the desktop page", "@DIR@/prog/DskMain.htm", "@EFBIG@"};
    QTest::newRow("slide-show page on a full disk")
        << int(SlideShowPageFull) << EOutcome::Updated
        << QStringList{"Cannot write the slide-show page", "@DIR@/prog/DskLst00.htm", "@EFBIG@"};
    QTest::newRow("slide-show page is a folder")
        << int(SlideShowPageIsFolder) << EOutcome::Updated
        << QStringList{"@DIR@/prog/DskLst00.htm", "not a regular file"};
    // A merge's copy of the user's page goes to web/DskMain.htm, which is a folder here.
    QTest::newRow("copy of the user's page would replace a folder")
        << int(CopyTargetIsAFolder) << EOutcome::Merged
        << QStringList{"@DIR@/web/home.htm", "@DIR@/web/DskMain.htm", "not a regular file"};
    QTest::newRow("user's page missing")
        << int(WallpaperMissing) << EOutcome::Merged << QStringList{"@DIR@/web/home.htm"};
    QTest::newRow("desktop page template without its body options")
        << int(DesktopTemplateBroken) << EOutcome::Updated
        << QStringList{"@DIR@/prog/DskMain.htm", "$BODY_OPT$"};
}

void TestWallpaperWriter::failureReasons()
{
    QFETCH(int, setup);
    QFETCH(EOutcome, outcome);
    QFETCH(QStringList, mentions);

    CGenerationFixture fx;
    fx.AddPhoto("/home/ann/Photos/a.jpg", 480, 640);
    QVERIFY(MakeFolder(fx.Path("web")));
    const QByteArray home = fx.Path("web/home.htm");
    CPageTemplates templates = CPageTemplates::FromStringTable();
    std::optional<FileSizeLimit> full;
    QString cause;
    switch (setup) {
    case DesktopPageFull:
        // With no room at all, the desktop page's write fails, and the reason must carry the
        // system's EFBIG text.
        full.emplace(0);
        break;
    case SlideShowPageFull:
        // Room for the desktop page, not for the slide show.
        for (int i = 0; i < 100; ++i)
            fx.AddPhoto("/home/ann/Photos/IMG_" + QByteArray::number(i) + ".jpg", 480, 640);
        // The limit is the desktop template plus the frame text plus 400 bytes of slack.
        full.emplace(templates.desktopPage.size() + templates.frameText.size() + 400);
        break;
    case SlideShowPageIsFolder:
        cause = QString::fromUtf8(fx.Path("prog/DskLst00.htm"));
        QVERIFY(QDir().mkpath(cause));
        break;
    case CopyTargetIsAFolder:
        cause = QString::fromUtf8(fx.Path("web/DskMain.htm"));
        QVERIFY(QDir().mkpath(cause));
        break;
    case WallpaperMissing:
        break;
    case DesktopTemplateBroken:
        templates.desktopPage.replace("$BODY_OPT$", "");
        break;
    }
    // If the limit could not be set, no write would fail and the row would prove nothing, so it is
    // skipped.
    if (full && !full->IsActive())
        QSKIP("this system does not let a process limit its file sizes");
    // Only rows whose clean run merges use a wallpaper background.
    if (outcome == EOutcome::Merged) {
        fx.doc.SetBackground(BK_WALLPAPER);
        fx.doc.SetCurrentWallpaper(home);
    }
    if (setup == CopyTargetIsAFolder)
        QVERIFY(WriteBytes(home, "<html><body>mine</body></html>"));

    QString error;
    QCOMPARE(
        CWallpaperWriter(fx.doc, fx.store, fx.clock, templates).Generate("DskMain.htm", &error),
        EOutcome::Failed);
    // The limit is lifted before the second run, which must write pages of any size.
    full.reset();
    for (QString mention : mentions) {
        // The placeholders become the fixture's root and the C library's message for EFBIG, as
        // strerror gives it.
        mention.replace("@DIR@", QString::fromUtf8(fx.root))
            .replace("@EFBIG@", QString::fromLocal8Bit(std::strerror(EFBIG)));
        QVERIFY2(error.contains(mention), qPrintable(error + " lacks " + mention));
    }

    // The same run goes through once the cause is gone, and then leaves no
    // reason.
    if (!cause.isEmpty())
        QVERIFY(QDir(cause).removeRecursively());
    // The missing wallpaper is created so that the second run has a page to merge.
    if (setup == WallpaperMissing)
        QVERIFY(WriteBytes(home, "<html><body>mine</body></html>"));
    // Cleared so that the final check sees only what the second run leaves.
    error.clear();
    // This run uses the string table's templates, so the broken-template row also goes through.
    QCOMPARE(CWallpaperWriter(fx.doc, fx.store, fx.clock).Generate("DskMain.htm", &error), outcome);
    QCOMPARE(error, QString());
}
