/*
 * Drives ChooseTarget and InspectWallpaper with table rows and checks what they decide before any
 * page is written. Each chooseTarget row sets a background kind, may name a page folder in the
 * profile, and may write a wallpaper file under web/. It then compares the returned plan's
 * outcome, page path, folder, write flag and merge text against the row. Each inspectWallpaper row
 * writes one file and checks which outcome its bytes lead to and what text is read back.
 */
#include "tests/generation/tst_TargetChoice.h"

#include "tests/generation/GenerationFixture.h"
#include "wizard/generation/CTargetPlan.h"

#include <QFile>
#include <QtTest>

// Registers EOutcome with the meta-type system so addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(EOutcome)

void TestTargetChoice::chooseTarget_data()
{
    QTest::addColumn<int>("background");
    QTest::addColumn<bool>("pageFolderSet");   // the settings name "web/" for the pages
    QTest::addColumn<QByteArray>("wallpaper"); // its name in "web/", empty for none
    QTest::addColumn<QByteArray>("text");      // what the wallpaper file holds
    QTest::addColumn<EOutcome>("outcome");
    QTest::addColumn<QByteArray>("page"); // the desktop page below the temporary folder
    QTest::addColumn<bool>("writePage");
    QTest::addColumn<QByteArray>("mergedText"); // the text kept for merging

    const QByteArray foreign = "<html><body>mine</body></html>";
    // Holds the marker comment just before a closing body tag, which InspectWallpaper reports as
    // Updated rather than Merged, so this wallpaper counts as a page the program already made.
    const QByteArray ours = "<HTML><BODY><!-- $Glimmerbox$ --></BODY></HTML>";
    QTest::newRow("solid colour: our page in the program folder")
        << BK_SOLID << false << QByteArray() << QByteArray() << EOutcome::Updated
        << QByteArray("prog/DskMain.htm") << true << QByteArray();
    QTest::newRow("pattern: our page in the folder the settings name")
        << BK_PATTERN << true << QByteArray() << QByteArray() << EOutcome::Updated
        << QByteArray("web/DskMain.htm") << true << QByteArray();
    // A foreign wallpaper is not written to: the plan targets DskMain.htm beside it in web/ and
    // carries the wallpaper's text for merging.
    QTest::newRow("user's page: merged into a copy beside it")
        << BK_WALLPAPER << false << QByteArray("home.htm") << foreign << EOutcome::Merged
        << QByteArray("web/DskMain.htm") << true << foreign;
    // Only the bytes before the first zero are kept as merge text, so the expected text is the
    // foreign page alone.
    QTest::newRow("user's page text ends at its zero byte")
        << BK_WALLPAPER << false << QByteArray("home.htm") << foreign + '\0' + "junk"
        << EOutcome::Merged << QByteArray("web/DskMain.htm") << true << foreign;
    // The wallpaper itself becomes the page path and writePage is false, so nothing overwrites it.
    QTest::newRow("our own page is the wallpaper: kept as it is")
        << BK_WALLPAPER << false << QByteArray("Mine.htm") << ours << EOutcome::Updated
        << QByteArray("web/Mine.htm") << false << QByteArray();
    QTest::newRow("user's page without a closing body tag")
        << BK_WALLPAPER << false << QByteArray("home.htm") << QByteArray("<html>x</html>")
        << EOutcome::Failed << QByteArray() << false << QByteArray();
    QTest::newRow("no wallpaper named")
        << BK_WALLPAPER << false << QByteArray() << QByteArray() << EOutcome::Failed << QByteArray()
        << false << QByteArray();
    // Passes the integer value of EOutcome::Merged as the background; ChooseTarget must treat it
    // as no known kind and fail.
    QTest::newRow("unknown background kind")
        << int(EOutcome::Merged) << false << QByteArray() << QByteArray() << EOutcome::Failed
        << QByteArray() << false << QByteArray();
}

void TestTargetChoice::chooseTarget()
{
    QFETCH(int, background);
    QFETCH(bool, pageFolderSet);
    QFETCH(QByteArray, wallpaper);
    QFETCH(QByteArray, text);
    QFETCH(EOutcome, outcome);
    QFETCH(QByteArray, page);
    QFETCH(bool, writePage);
    QFETCH(QByteArray, mergedText);

    CGenerationFixture fx;
    // web/ exists in every row, since wallpaper rows write their file there and the pattern row
    // names it as the page folder.
    QVERIFY(MakeFolder(fx.Path("web")));
    if (pageFolderSet)
        fx.profile.values.insert("Files/WebPage", QString::fromUtf8(fx.Path("web")));
    fx.doc.SetBackground(background);
    const QByteArray wallpaperPath =
        wallpaper.isEmpty() ? QByteArray() : fx.Path("web/" + wallpaper);
    if (!wallpaper.isEmpty()) {
        QVERIFY(WriteBytes(wallpaperPath, text));
        fx.doc.SetCurrentWallpaper(wallpaperPath);
    }

    CTargetPlan plan;
    QString error;
    // ChooseTarget returns true for every outcome but Failed, and fills the error text only when
    // it fails.
    QCOMPARE(ChooseTarget(fx.doc, fx.store, "DskMain.htm", plan, &error),
             outcome != EOutcome::Failed);
    QCOMPARE(error.isEmpty(), outcome != EOutcome::Failed);
    if (outcome == EOutcome::Failed) {
        // The reason names the page it could not use.
        if (!wallpaper.isEmpty())
            QVERIFY2(error.contains(QString::fromUtf8(wallpaperPath)), qPrintable(error));
        return;
    }
    QCOMPARE(plan.outcome, outcome);
    QCOMPARE(plan.pagePath, fx.Path(page));
    // The folder is the page path up to and including its last '/': ".../web/DskMain.htm" gives
    // ".../web/".
    QCOMPARE(plan.pageFolder, fx.Path(page).left(fx.Path(page).lastIndexOf('/') + 1));
    QCOMPARE(plan.writePage, writePage);
    QCOMPARE(plan.wallpaperText, mergedText);
    // Only a merge needs the source wallpaper's path; the other outcomes leave it empty.
    QCOMPARE(plan.wallpaperPath, outcome == EOutcome::Merged ? wallpaperPath : QByteArray());
    QVERIFY(plan.warnings.isEmpty());
    // Choosing writes nothing: the copy to merge into is made by the writer.
    if (outcome == EOutcome::Merged)
        QVERIFY(!QFile::exists(QString::fromUtf8(plan.pagePath)));
}

void TestTargetChoice::inspectWallpaper_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<EOutcome>("expected");

    const EOutcome merged = EOutcome::Merged;
    const EOutcome failed = EOutcome::Failed;
    QTest::newRow("upper-case tag") << true << QByteArray("<BODY></BODY>") << merged;
    QTest::newRow("lower-case tag") << true << QByteArray("<body></body>") << merged;
    QTest::newRow("capitalised tag") << true << QByteArray("<Body></Body>") << merged;
    // A mixed spelling like this one is not among those recognised, so no tag is found.
    QTest::newRow("other spelling not recognised") << true << QByteArray("<body></BoDy>") << failed;
    // A marker followed by a closing tag marks the file as one of ours and gives Updated.
    QTest::newRow("marker") << true << QByteArray("<!-- $Glimmerbox$: x --></BODY>")
                            << EOutcome::Updated;
    // The marker alone is not enough: without a closing body tag there is nowhere to put the
    // frame, so it fails.
    QTest::newRow("marker without closing tag") << true << QByteArray("$Glimmerbox$") << failed;
    // The explicit length keeps the embedded zero, which the const char* constructor alone would
    // stop at. Bytes past the zero are not searched, so the marker is missed and the tag before it
    // gives Merged.
    QTest::newRow("marker after a zero byte")
        << true << QByteArray("</BODY>\0$Glimmerbox$", 20) << merged;
    // Here the tag lies only past the zero, so nothing is found and the file fails.
    QTest::newRow("tag after a zero byte") << true << QByteArray("<body>\0</body>", 14) << failed;
    QTest::newRow("empty file") << true << QByteArray() << failed;
    QTest::newRow("missing file") << false << QByteArray() << failed;
}

void TestTargetChoice::inspectWallpaper()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, text);
    QFETCH(EOutcome, expected);

    CGenerationFixture fx;
    const QByteArray path = fx.Path("page.htm");
    // The missing-file row writes nothing, so the path does not exist.
    if (exists)
        QVERIFY(WriteBytes(path, text));
    QByteArray read;
    QString error;
    QCOMPARE(InspectWallpaper(path, read, &error), expected);
    QCOMPARE(error.isEmpty(), expected != EOutcome::Failed);
    if (expected != EOutcome::Failed)
        QCOMPARE(read, text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0')));
}
