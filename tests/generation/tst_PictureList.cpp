/*
 * Checks where a photo's box goes inside the document's frame, and the script lines CPictureList
 * builds from it. box calls CPictureList::PlaceBox directly with 64-bit sizes. placement sets the
 * frame and the corner on a fixture document, adds two photos and compares the text Build returns.
 * longList builds a list of 1830 photos and checks it both from Build and inside the slide-show
 * page that the writer saves.
 */
#include "tests/generation/tst_PictureList.h"

#include "common/FileUrl.h"
#include "tests/generation/GenerationFixture.h"
#include "wizard/generation/CPictureList.h"
#include "wizard/generation/CWallpaperWriter.h"
#include "wizard/resources/ResourceIds.h"

#include <QtTest>

// Lets CRect be used as a data column.
Q_DECLARE_METATYPE(CRect)

namespace {
QByteArray Num(qint64 value)
{
    return QByteArray::number(value);
}

// The 0, 0, 200, 200 frame that longList expects for photos of unknown size in the factory
// document.
const CRect kDefaultFrame{0, 0, 200, 200};
// Left 100, top 50, right 330, bottom 180: 230 wide and 130 high.
const CRect kWideFrame{100, 50, 330, 180};
} // namespace

void TestPictureList::box_data()
{
    QTest::addColumn<CRect>("frame");
    QTest::addColumn<int>("corner");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("boxHeight");
    QTest::addColumn<qint64>("boxWidth");

    // The wide frame is 230 x 130 at (100, 50), 200 x 100 inside the margin.
    // A 400 x 300 photo scales by 1/4 to 100 x 75: its box is 130 x 105.
    const qint64 tall = 400, narrow = 300;
    QTest::newRow("larger photo, top left")
        << kWideFrame << ID_PIN_TOP_LEFT << tall << narrow << 50ll << 100ll << 130ll << 105ll;
    // For the top right the left edge is 330 - 105 = 225. For the bottom corners the top is 180 -
    // 130 = 50, because the box fills the height.
    QTest::newRow("larger photo, top right")
        << kWideFrame << ID_PIN_TOP_RIGHT << tall << narrow << 50ll << 225ll << 130ll << 105ll;
    QTest::newRow("larger photo, bottom right")
        << kWideFrame << ID_PIN_BOTTOM_RIGHT << tall << narrow << 50ll << 225ll << 130ll << 105ll;
    QTest::newRow("larger photo, bottom left")
        << kWideFrame << ID_PIN_BOTTOM_LEFT << tall << narrow << 50ll << 100ll << 130ll << 105ll;
    // (230 - 105) / 2 = 62.5 drops its half.
    QTest::newRow("larger photo, centre")
        << kWideFrame << ID_PIN_CENTER << tall << narrow << 50ll << 162ll << 130ll << 105ll;
    QTest::newRow("larger photo, automatic corner stays at the top left")
        << kWideFrame << ID_PIN_AUTO << tall << narrow << 50ll << 100ll << 130ll << 105ll;
    // A 20 x 80 photo is scaled up by 5/2 to 50 x 200: its box is 80 x 230.
    QTest::newRow("smaller photo, top right")
        << kWideFrame << ID_PIN_TOP_RIGHT << 20ll << 80ll << 50ll << 100ll << 80ll << 230ll;
    // For the bottom the top is 180 - 80 = 100; the left stays 330 - 230 = 100, because the box
    // fills the width.
    QTest::newRow("smaller photo, bottom right")
        << kWideFrame << ID_PIN_BOTTOM_RIGHT << 20ll << 80ll << 100ll << 100ll << 80ll << 230ll;
    QTest::newRow("smaller photo, bottom left")
        << kWideFrame << ID_PIN_BOTTOM_LEFT << 20ll << 80ll << 100ll << 100ll << 80ll << 230ll;
    // For the centre the top is 50 + (130 - 80) / 2 = 75.
    QTest::newRow("smaller photo, centre")
        << kWideFrame << ID_PIN_CENTER << 20ll << 80ll << 75ll << 100ll << 80ll << 230ll;
    // 200 x 7 scales by 1/2 to 100 x 3.5: the half pixel is dropped.
    QTest::newRow("part of a pixel is dropped, top right")
        << kWideFrame << ID_PIN_TOP_RIGHT << 200ll << 7ll << 50ll << 297ll << 130ll << 33ll;
    // A height or width of zero or below skips scaling: the box is the whole frame, 130 x 230 at
    // (50, 100).
    QTest::newRow("zero height gets the whole frame")
        << kWideFrame << ID_PIN_BOTTOM_RIGHT << 0ll << narrow << 50ll << 100ll << 130ll << 230ll;
    QTest::newRow("zero width gets the whole frame")
        << kWideFrame << ID_PIN_CENTER << tall << 0ll << 50ll << 100ll << 130ll << 230ll;
    QTest::newRow("zero size gets the whole frame")
        << kWideFrame << ID_PIN_TOP_RIGHT << 0ll << 0ll << 50ll << 100ll << 130ll << 230ll;
    QTest::newRow("negative size gets the whole frame")
        << kWideFrame << ID_PIN_TOP_LEFT << -5ll << -5ll << 50ll << 100ll << 130ll << 230ll;
    // Under the margin a photo is one pixel in its 31-pixel box, which then
    // reaches out of the frame.
    QTest::newRow("frame under 30 pixels, bottom right")
        << CRect{0, 0, 20, 20} << ID_PIN_BOTTOM_RIGHT << 10ll << 10ll << -11ll << -11ll << 31ll
        << 31ll;
    // In the centre of an empty frame, (0 - 31) / 2 = -15.5 becomes -15, so the box starts at 40 -
    // 15 = 25 on both axes.
    QTest::newRow("zero-sized frame")
        << CRect{40, 40, 40, 40} << ID_PIN_CENTER << 10ll << 10ll << 25ll << 25ll << 31ll << 31ll;
    // The width and height are INT32_MAX - INT32_MIN = 4294967295, beyond 32 bits, which is why
    // this test works in qint64.
    QTest::newRow("frame across the whole 32-bit range does not overflow")
        << CRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX} << ID_PIN_TOP_LEFT << 0ll << 0ll
        << qint64(INT32_MIN) << qint64(INT32_MIN) << 4294967295ll << 4294967295ll;
}

void TestPictureList::box()
{
    QFETCH(CRect, frame);
    QFETCH(int, corner);
    QFETCH(qint64, height);
    QFETCH(qint64, width);
    QFETCH(qint64, top);
    QFETCH(qint64, left);
    QFETCH(qint64, boxHeight);
    QFETCH(qint64, boxWidth);

    const CPictureList::CBox box = CPictureList::PlaceBox(frame, corner, height, width);
    QCOMPARE(box.top, top);
    QCOMPARE(box.left, left);
    QCOMPARE(box.height, boxHeight);
    QCOMPARE(box.width, boxWidth);
}

void TestPictureList::placement_data()
{
    QTest::addColumn<CRect>("frame");
    QTest::addColumn<int>("corner");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("boxHeight");
    QTest::addColumn<int>("boxWidth");

    // The default frame holds 170 x 170 inside the margin. A 480 x 640 photo scales by 170/640 to
    // 127.5 x 170, or 127 once the half is dropped, so its box is 157 x 200.
    QTest::newRow("default frame, landscape, top left")
        << kDefaultFrame << ID_PIN_TOP_LEFT << 480 << 640 << 0 << 0 << 157 << 200;
    // For the centre, (200 - 157) / 2 = 21.5 gives 21; for the bottom, 200 - 157 = 43.
    QTest::newRow("default frame, landscape, centre")
        << kDefaultFrame << ID_PIN_CENTER << 480 << 640 << 21 << 0 << 157 << 200;
    QTest::newRow("default frame, landscape, bottom left")
        << kDefaultFrame << ID_PIN_BOTTOM_LEFT << 480 << 640 << 43 << 0 << 157 << 200;
    QTest::newRow("default frame, portrait, bottom right")
        << kDefaultFrame << ID_PIN_BOTTOM_RIGHT << 640 << 480 << 0 << 43 << 200 << 157;
    QTest::newRow("wide frame, portrait, top right")
        << kWideFrame << ID_PIN_TOP_RIGHT << 400 << 300 << 50 << 225 << 130 << 105;
    // Negative coordinates work the same way: left = -1080 - 157 = -1237.
    QTest::newRow("frame left of the main screen, top right")
        << CRect{-1280, 0, -1080, 200} << ID_PIN_TOP_RIGHT << 640 << 480 << 0 << -1237 << 200
        << 157;
    // 20 - 31 = -11 halves to -5, not -6.
    QTest::newRow("frame under 30 pixels, centre halves toward zero")
        << CRect{0, 0, 20, 20} << ID_PIN_CENTER << 10 << 10 << -5 << -5 << 31 << 31;
    // At exactly 30 pixels the box is the 30-pixel frame itself, not the 31 pixels of smaller
    // frames.
    QTest::newRow("frame of exactly 30 pixels is the box")
        << CRect{0, 0, 30, 30} << ID_PIN_CENTER << 10 << 10 << 0 << 0 << 30 << 30;
    // The width leaves no room inside the margin, so the box is 30 x 30; at the bottom its top is
    // 100 - 30 = 70.
    QTest::newRow("frame 30 pixels wide, taller")
        << CRect{0, 0, 30, 100} << ID_PIN_BOTTOM_LEFT << 10 << 10 << 70 << 0 << 30 << 30;
    QTest::newRow("unmeasured height gets the whole frame")
        << kWideFrame << ID_PIN_CENTER << 0 << 300 << 50 << 100 << 130 << 230;
    QTest::newRow("negative width gets the whole frame")
        << kWideFrame << ID_PIN_BOTTOM_RIGHT << 400 << -1 << 50 << 100 << 130 << 230;
}

void TestPictureList::placement()
{
    QFETCH(CRect, frame);
    QFETCH(int, corner);
    QFETCH(int, height);
    QFETCH(int, width);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, boxHeight);
    QFETCH(int, boxWidth);

    CGenerationFixture fx;
    fx.doc.SetFrameRect(frame);
    fx.doc.SetPinCorner(corner);
    // Two photos of the same size show that every photo gets its own line with the same box.
    fx.AddPhoto("/p/a.jpg", height, width);
    fx.AddPhoto("/p/b.jpg", height, width);
    const CPictureList list(fx.doc, CPageTemplates::FromStringTable().photoLine);

    const QByteArray args =
        Num(top) + ", " + Num(left) + ", " + Num(boxHeight) + ", " + Num(boxWidth) + ");";
    // Lines follow one another with no separator, and each path appears as a file URL.
    QCOMPARE(list.Build(), "myPics[0] = new DskImg('file:///p/a.jpg', " + args +
                               "myPics[1] = new DskImg('file:///p/b.jpg', " + args);
}

void TestPictureList::longList()
{
    // Far more lines than go to the file in one piece, from folders in runs
    // and back again: a folder that begins with the last one's name, the
    // root, and names that need escaping.
    CGenerationFixture fx;
    // "Trip 2" begins with the name "Trip", the root already ends in '/', and the apostrophes need
    // escaping inside the script string.
    const QByteArray folders[] = {"/home/ann/Pictures/Trip", "/home/ann/Pictures/Trip 2", "/",
                                  "/home/ann/Pictures/Trip", "/home/ann/it's here"};
    QByteArray expected;
    int index = 0;
    // Run r adds r + 1 photos from one folder, so 60 runs give 1 + 2 + ... + 60 = 1830 photos.
    for (int run = 0; run < 60; ++run) {
        const QByteArray& folder = folders[run % std::size(folders)];
        for (int i = 0; i <= run; ++i, ++index) {
            // Odd positions in a run get an apostrophe and a lower-case extension; even ones get a
            // capital .JPG.
            const QByteArray name = "IMG " + Num(index) + (i % 2 ? " (ann's).jpg" : ".JPG");
            const QByteArray path = (folder.endsWith('/') ? folder : folder + '/') + name;
            // A zero size places every photo in the whole default frame, hence 0, 0, 200, 200 in
            // each expected line.
            fx.AddPhoto(path, 0, 0);
            expected += "myPics[" + Num(index) + "] = new DskImg('" + ToFileUrl(path) +
                        "', 0, 0, 200, 200);";
        }
    }
    // Checks that the list is over 128 KiB, far more than goes to the file in one piece.
    QVERIFY(expected.size() > 2 * 64 * 1024);
    QCOMPARE(CPictureList(fx.doc, CPageTemplates::FromStringTable().photoLine).Build(), expected);

    CWallpaperWriter writer(fx.doc, fx.store, fx.clock);
    QCOMPARE(writer.Generate("DskMain.htm"), EOutcome::Updated);
    const QByteArray page = ReadBytes(fx.Path("prog/DskLst00.htm"));
    const QByteArray head = "<SCRIPT>";
    const QByteArray tail = "Init(" + Num(CGenerationFixture::kNow) + ", ";
    // The whole list must sit unbroken between the opening script tag and the Init call with the
    // fixed clock's time, so no piece is lost or doubled at a boundary.
    QVERIFY(page.contains(head + expected + tail));
    // There is exactly one myPics entry per photo added, 1830 in all.
    QCOMPARE(page.count("myPics["), index);
}
