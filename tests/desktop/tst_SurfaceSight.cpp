/*
 * Checks IsFrameUnseenOn, which decides whether the surface at a given index is the one holding
 * most of the frame and is no longer shown by the compositor. Each SurfaceSight pairs an output
 * rectangle with two flags, built below as shown, unseen after exposure, or still starting. The
 * rows expect true only for the frame's own surface once exposed and then hidden. They expect
 * false for a starting surface, an empty frame, another output's surface or an index past the
 * list.
 */
#include "deskhost/SurfaceSight.h"

#include <QtTest>

#include <vector>

Q_DECLARE_METATYPE(std::vector<SurfaceSight>)

// When a Wayland desktop host's slide show pauses: only while the surface
// holding the picture frame, once seen, is no longer shown by the compositor.
class TestSurfaceSight : public QObject
{
    Q_OBJECT
private slots:
    void decidesFromTheFramesSurface_data();
    void decidesFromTheFramesSurface();
};

namespace {

using Surfaces = std::vector<SurfaceSight>;

const QRect kLeft(0, 0, 1280, 800);
const QRect kRight(1280, 0, 1280, 800);

SurfaceSight Shown(const QRect& part)
{
    // Exposed and shown.
    return {part, true, true};
}

SurfaceSight Unseen(const QRect& part)
{
    // Exposed once, no longer shown.
    return {part, true, false};
}

// Never exposed yet, so not being shown does not pause.
SurfaceSight Starting(const QRect& part)
{
    return {part, false, false};
}

} // namespace

void TestSurfaceSight::decidesFromTheFramesSurface_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<Surfaces>("surfaces");
    QTest::addColumn<int>("surface");
    QTest::addColumn<bool>("unseen");

    const QRect onLeft(300, 200, 400, 300);
    const QRect onRight(1500, 100, 400, 300);
    QTest::newRow("shown") << onLeft << Surfaces{Shown(kLeft)} << 0 << false;
    QTest::newRow("no longer asked for frames") << onLeft << Surfaces{Unseen(kLeft)} << 0 << true;
    QTest::newRow("not yet exposed: only starting")
        << onLeft << Surfaces{Starting(kLeft)} << 0 << false;
    // An empty frame is never unseen, even on an unseen surface.
    QTest::newRow("no frame found yet") << QRect() << Surfaces{Unseen(kLeft)} << 0 << false;

    // Index 0 is the left output, which holds none of a frame on the right.
    QTest::newRow("an output without the frame unseen")
        << onRight << Surfaces{Unseen(kLeft), Shown(kRight)} << 0 << false;
    QTest::newRow("the frame's output unseen, the other shown")
        << onRight << Surfaces{Shown(kLeft), Unseen(kRight)} << 1 << true;
    QTest::newRow("the frame's output shown, the other unseen")
        << onRight << Surfaces{Unseen(kLeft), Shown(kRight)} << 1 << false;

    const QRect mostlyRight(1180, 100, 400, 300);
    QTest::newRow("spanning: the output with most of it unseen")
        << mostlyRight << Surfaces{Shown(kLeft), Unseen(kRight)} << 1 << true;
    // x 1180..1579 puts 100 columns on the left and 300 on the right, so the left surface being
    // unseen does not pause.
    QTest::newRow("spanning: only the output with less of it unseen")
        << mostlyRight << Surfaces{Unseen(kLeft), Shown(kRight)} << 0 << false;

    // Index 1 is past a one-surface list, and the answer is false.
    QTest::newRow("no such surface") << onLeft << Surfaces{Unseen(kLeft)} << 1 << false;
}

void TestSurfaceSight::decidesFromTheFramesSurface()
{
    QFETCH(QRect, frame);
    QFETCH(Surfaces, surfaces);
    QFETCH(int, surface);
    QFETCH(bool, unseen);

    QCOMPARE(IsFrameUnseenOn(size_t(surface), frame, surfaces), unseen);
}

QTEST_APPLESS_MAIN(TestSurfaceSight)
#include "tst_SurfaceSight.moc"
