/*
 * Checks PlaceFrameSurface, which picks the output holding most of a frame given in device pixels.
 * It also gives the frame's top and left margins on that output and its size, both in that
 * output's logical pixels. Each row lists outputs as a logical rectangle plus a device pixel
 * ratio, with the output's index expected, or -1 when there is none. The test compares margins and
 * size only for a found output, and it expects the right and bottom margins to stay zero.
 */
#include "deskhost/FrameSurfacePlace.h"

#include <QtTest>

#include <vector>

// Lets a vector of OutputPlace go into a QTest data column.
Q_DECLARE_METATYPE(std::vector<OutputPlace>)

// Where the Wayland window of the picture frame alone goes: on the output
// that holds most of the frame, its margins from that output's top left and
// its size in the output's logical pixels, so that the frame's device pixels
// land where the page put them.
class TestFrameSurfacePlace : public QObject
{
    Q_OBJECT
private slots:
    void placesTheFrameOnItsOutput_data();
    void placesTheFrameOnItsOutput();
};

namespace {

using Outputs = std::vector<OutputPlace>;

// One output of 1280 x 800 device pixels at `ratio`.
Outputs One(double ratio)
{
    // The logical size is the device size divided by the ratio; for example, 1.5 gives 853 x 533.
    return {{QRect(0, 0, qRound(1280 / ratio), qRound(800 / ratio)), ratio}};
}

} // namespace

void TestFrameSurfacePlace::placesTheFrameOnItsOutput_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<Outputs>("outputs");
    QTest::addColumn<int>("output");
    QTest::addColumn<QPoint>("margins"); // left, top
    QTest::addColumn<QSize>("size");

    QTest::newRow("scale 1") << QRect(300, 200, 400, 300) << One(1.0) << 0 << QPoint(300, 200)
                             << QSize(400, 300);
    QTest::newRow("scale 2: half the device pixels")
        << QRect(300, 200, 400, 300) << One(2.0) << 0 << QPoint(150, 100) << QSize(200, 150);
    // Device x 301..700 lies in logical pixels 150 (301 / 2 rounded down) to 350 (701 / 2 rounded
    // up, less one), which gives a width of 201. The same reasoning on y 201..500 gives 100 and a
    // height of 151.
    QTest::newRow("scale 2, odd edges: the logical pixels holding them")
        << QRect(301, 201, 400, 300) << One(2.0) << 0 << QPoint(150, 100) << QSize(201, 151);
    // 300 / 1.5 = 200 and 150 / 1.5 = 100 for the margins; 600 x 300 over 1.5 gives 400 x 200.
    QTest::newRow("scale 1.5") << QRect(300, 150, 600, 300) << One(1.5) << 0 << QPoint(200, 100)
                               << QSize(400, 200);

    const Outputs sideBySide = {{QRect(0, 0, 1280, 800), 1.0}, {QRect(1280, 0, 1280, 800), 1.0}};
    // 1500 - 1280 = 220 logical pixels from the second output's left edge at scale 1.
    QTest::newRow("on the second output")
        << QRect(1500, 100, 400, 300) << sideBySide << 1 << QPoint(220, 100) << QSize(400, 300);
    const Outputs bothAt2 = {{QRect(0, 0, 640, 400), 2.0}, {QRect(640, 0, 640, 400), 2.0}};
    // The frame lies 220 device pixels into the second output, which is 110 logical pixels at
    // scale 2; the top of 100 becomes 50.
    QTest::newRow("on the second output at scale 2")
        << QRect(1500, 100, 400, 300) << bothAt2 << 1 << QPoint(110, 50) << QSize(200, 150);
    const Outputs mixed = {{QRect(0, 0, 1280, 800), 1.0}, {QRect(1280, 0, 640, 400), 2.0}};
    // A margin of 20 logical pixels at scale 2 is 40 device pixels. The second output therefore
    // starts at device x 2560, and 2600 - 2560 = 40.
    QTest::newRow("on a scale 2 output right of a scale 1 one")
        << QRect(2600, 100, 400, 300) << mixed << 1 << QPoint(20, 50) << QSize(200, 150);
    const Outputs below = {{QRect(0, 0, 1280, 800), 1.0}, {QRect(200, 800, 1280, 800), 1.0}};
    // Margins are taken from the output's own top left: 300 - 200 and 900 - 800.
    QTest::newRow("on an output below, offset to the right")
        << QRect(300, 900, 400, 300) << below << 1 << QPoint(100, 100) << QSize(400, 300);

    // x 1180..1579 puts 100 columns on the first output and 300 on the second. The second wins,
    // and the margin of 1180 - 1280 = -100 is kept negative.
    QTest::newRow("spanning two outputs: the one holding most")
        << QRect(1180, 100, 400, 300) << sideBySide << 1 << QPoint(-100, 100) << QSize(400, 300);
    // 280 columns on the first output against 120 on the second.
    QTest::newRow("spanning two outputs: most on the first")
        << QRect(1000, 100, 400, 300) << sideBySide << 0 << QPoint(1000, 100) << QSize(400, 300);
    // 200 columns on each output; on a tie the first output wins.
    QTest::newRow("spanning two outputs evenly: the first")
        << QRect(1080, 100, 400, 300) << sideBySide << 0 << QPoint(1080, 100) << QSize(400, 300);

    QTest::newRow("off every output")
        << QRect(3000, 100, 400, 300) << sideBySide << -1 << QPoint() << QSize();
    QTest::newRow("no frame") << QRect() << One(1.0) << -1 << QPoint() << QSize();
}

void TestFrameSurfacePlace::placesTheFrameOnItsOutput()
{
    QFETCH(QRect, frame);
    QFETCH(Outputs, outputs);
    QFETCH(int, output);
    QFETCH(QPoint, margins);
    QFETCH(QSize, size);

    const FrameSurfacePlace place = PlaceFrameSurface(frame, outputs);
    QCOMPARE(place.output, output);
    // With no output found, the margins and size are not checked.
    if (output < 0)
        return;
    QCOMPARE(QPoint(place.margins.left(), place.margins.top()), margins);
    // Anchored top and left only: nothing from the other edges.
    QCOMPARE(place.margins.right(), 0);
    QCOMPARE(place.margins.bottom(), 0);
    QCOMPARE(place.size, size);
}

QTEST_APPLESS_MAIN(TestFrameSurfacePlace)
#include "tst_FrameSurfacePlace.moc"
