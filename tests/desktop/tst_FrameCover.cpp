/*
 * Checks IsFrameCovered against a table of frames and windows stacked above the desktop host, on
 * two side-by-side monitors with workspace 1 as the current one. Each row builds its windows with
 * the helpers below. The single test passes the frame, the windows, kCurrent and kMonitors, and
 * compares the answer with the row's expected value. In these rows, only unhidden windows on the
 * current or every workspace count. A full-screen window hides its whole monitor whatever its own
 * rectangle, and an empty frame counts as covered.
 */
#include "deskhost/FrameCover.h"

#include <QtTest>

// Whether the picture frame can be seen, from the windows above the desktop
// host: the slide show pauses only while nothing of it shows.
class TestFrameCover : public QObject
{
    Q_OBJECT
private slots:
    void decidesFromTheWindowsAbove_data();
    void decidesFromTheWindowsAbove();
};

namespace {

using Windows = std::vector<StackedWindow>;

// Two monitors of 1280 x 800 side by side; the frame on the left one.
const std::vector<QRect> kMonitors = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)};
// QRect's right edge is left + width - 1, so the frame spans x 100..503 and y 100..403, all on the
// left monitor.
const QRect kFrame(100, 100, 404, 304);
// Rows pass 2 as the workspace when a window is meant to sit elsewhere.
const quint32 kCurrent = 1;

StackedWindow Window(const QRect& rect, quint32 workspace = kCurrent)
{
    StackedWindow window;
    window.rect = rect;
    window.workspace = workspace;
    return window;
}

// Stays on the current workspace, so only the hidden flag can keep this window from counting.
StackedWindow Hidden(const QRect& rect)
{
    StackedWindow window = Window(rect);
    window.hidden = true;
    return window;
}

StackedWindow FullScreen(const QRect& rect, quint32 workspace = kCurrent)
{
    StackedWindow window = Window(rect, workspace);
    window.fullScreen = true;
    return window;
}

} // namespace

void TestFrameCover::decidesFromTheWindowsAbove_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<Windows>("above");
    QTest::addColumn<bool>("covered");

    // With nothing above, some of the frame always shows.
    QTest::newRow("no windows") << kFrame << Windows{} << false;
    QTest::newRow("one window over all of it")
        << kFrame << Windows{Window(QRect(50, 50, 600, 500))} << true;
    QTest::newRow("exactly the frame") << kFrame << Windows{Window(kFrame)} << true;
    // adjusted(1, 0, 0, 0) moves the left edge to 101, which leaves column x = 100 uncovered; a
    // single pixel keeps the frame visible.
    QTest::newRow("one pixel column left showing")
        << kFrame << Windows{Window(kFrame.adjusted(1, 0, 0, 0))} << false;
    // The windows cover x 0..299 and 300..799, which join with no gap across 100..503. Neither
    // covers the frame alone, so only their union can cover it.
    QTest::newRow("two windows together, neither alone")
        << kFrame << Windows{Window(QRect(0, 0, 300, 800)), Window(QRect(300, 0, 500, 800))}
        << true;
    // Starting the second window at 301 leaves column 300 of the frame showing.
    QTest::newRow("two windows with a gap between them")
        << kFrame << Windows{Window(QRect(0, 0, 300, 800)), Window(QRect(301, 0, 500, 800))}
        << false;
    QTest::newRow("a minimized window over it")
        << kFrame << Windows{Hidden(QRect(0, 0, 800, 800))} << false;
    QTest::newRow("a window on another workspace")
        << kFrame << Windows{Window(QRect(0, 0, 800, 800), 2)} << false;
    // kOnAllWorkspaces marks a window on every workspace, so it counts just as one on kCurrent
    // does.
    QTest::newRow("a sticky window, on every workspace")
        << kFrame << Windows{Window(QRect(0, 0, 800, 800), kOnAllWorkspaces)} << true;
    QTest::newRow("full screen on the frame's monitor")
        << kFrame << Windows{FullScreen(kMonitors[0])} << true;
    // QRect(600, 500, 300, 200) misses the frame entirely but lies on the left monitor. Being full
    // screen, it still covers everything there.
    QTest::newRow("full screen on the frame's monitor, its size not yet caught up")
        << kFrame << Windows{FullScreen(QRect(600, 500, 300, 200))} << true;
    QTest::newRow("full screen on the other monitor")
        << kFrame << Windows{FullScreen(kMonitors[1])} << false;
    QTest::newRow("full screen on another workspace")
        << kFrame << Windows{FullScreen(kMonitors[0], 2)} << false;
    // This frame runs x 1100..1499 across the monitor edge at 1280. Full screen on the left leaves
    // its right part showing.
    QTest::newRow("a frame across both monitors, one of them full screen")
        << QRect(1100, 100, 400, 300) << Windows{FullScreen(kMonitors[0])} << false;
    QTest::newRow("a frame across both monitors, both full screen")
        << QRect(1100, 100, 400, 300) << Windows{FullScreen(kMonitors[0]), FullScreen(kMonitors[1])}
        << true;
    // An empty frame has nothing that could show, so it is covered.
    QTest::newRow("a frame nobody can see: empty") << QRect() << Windows{} << true;
}

void TestFrameCover::decidesFromTheWindowsAbove()
{
    QFETCH(QRect, frame);
    QFETCH(Windows, above);
    QFETCH(bool, covered);
    QCOMPARE(IsFrameCovered(frame, above, kCurrent, kMonitors), covered);
}

QTEST_APPLESS_MAIN(TestFrameCover)
#include "tst_FrameCover.moc"
