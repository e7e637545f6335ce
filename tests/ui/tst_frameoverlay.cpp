/*
 * Checks the wizard's frame placement as a rectangle on an overlay window. Table-driven tests call
 * the free functions that decide which grip a point hits, how a drag or an arrow key changes the
 * rectangle in device pixels, where a frame on one output lies on the whole desktop, which output
 * is beside another, and how a frame changes when moved between outputs. The later tests build
 * CFramePlacementDlg on the offscreen platform, with the two side-by-side screens that main sets
 * up, fake help and message boxes, and CPrimaryScreen as its screen size. Each dialog is a local,
 * and cleanup checks that none outlives its test.
 */
#include "deskhost/DesktopParts.h"
#include "platform/layershell/LayerShell.h"
#include "platform/screen/IScreenSize.h"
#include "tests/support/Fakes.h"
#include "tests/support/OffscreenScreens.h"
#include "tests/support/RectText.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CFramePlacementDlg.h"
#include "wizard/ui/FrameDrag.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <QWindow>

#include <vector>

// Registers CRect so it can serve as a QTest column type.
Q_DECLARE_METATYPE(CRect)

namespace {
// The offscreen platform's one screen, as the desktop's screen size.
class CPrimaryScreen : public IScreenSize
{
public:
    // Every answer comes from the primary screen's geometry: one monitor, with the whole screen as
    // its work area.
    QSize GetScreenSize() const override { return Primary().size(); }
    QVector<QRect> GetMonitors() const override { return {Primary()}; }
    QRect GetWorkArea() const override { return Primary(); }

private:
    static QRect Primary() { return QGuiApplication::primaryScreen()->geometry(); }
};

using Outputs = QVector<OutputOrigin>;
using Rects = QVector<QRect>;

// Rebuilds a QRect from the CRect's left, top, width and height, so frame values can be compared
// with widget geometry.
QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}
} // namespace

// Lets lists of outputs and of rectangles serve as test data columns.
Q_DECLARE_METATYPE(Outputs)
Q_DECLARE_METATYPE(Rects)

// The frame placement as a rectangle on a Wayland overlay: what a press
// grabs, how pointer drags and arrow keys change the rectangle in device
// pixels at scales 1 and 2, where it lies on the desktop, which output
// Ctrl and an arrow take it to, and the overlay window itself run offscreen
// on two screens side by side.
class TestFrameOverlay : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void gripAt_data();
    void gripAt();
    void pointerDrag_data();
    void pointerDrag();
    void arrowKeys_data();
    void arrowKeys();
    void outputToDesktop_data();
    void outputToDesktop();
    void neighbourOutput_data();
    void neighbourOutput();
    void frameOnOtherOutput_data();
    void frameOnOtherOutput();

    void overlayAsksForLayerAndKeyboard();
    void overlayPaintsItsMenuBarBackground();
    void overlayDragAndKeysRecordTheRectangle();
    void overlayEscapeRecordsNothing();
    void overlayCtrlArrowTakesTheFrameToTheOutputBeside();

private:
    CFakeHelpViewer m_help;
    CFakeMessageBox m_messages;
    CPrimaryScreen m_screen;
};

// Each test's dialogs are locals, so no top-level widget may remain after it; one left over would
// carry into the next test.
void TestFrameOverlay::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestFrameOverlay::gripAt_data()
{
    // FrameGripAt takes a point in the frame's own coordinates and gives grip flags: the edges
    // within the grip width, GripMove inside them, GripNone outside the frame.
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<unsigned>("grip");
    // A frame of 200 x 100 with grips 8 pixels wide.
    QTest::newRow("middle") << QPoint(100, 50) << unsigned(GripMove);
    QTest::newRow("left edge") << QPoint(0, 50) << unsigned(GripLeft);
    // x = 7 is the last pixel of an 8-wide grip starting at 0; x = 8 already moves.
    QTest::newRow("just inside the left grip") << QPoint(7, 50) << unsigned(GripLeft);
    QTest::newRow("just past the left grip") << QPoint(8, 50) << unsigned(GripMove);
    // 199 is the last pixel of a 200-wide frame; 200 is already outside.
    QTest::newRow("right edge") << QPoint(199, 50) << unsigned(GripRight);
    QTest::newRow("bottom edge") << QPoint(100, 95) << unsigned(GripBottom);
    // A point inside two grips gets both flags, as at a corner.
    QTest::newRow("top left corner") << QPoint(2, 3) << unsigned(GripLeft | GripTop);
    QTest::newRow("bottom right corner") << QPoint(195, 99) << unsigned(GripRight | GripBottom);
    QTest::newRow("top right corner") << QPoint(196, 0) << unsigned(GripRight | GripTop);
    QTest::newRow("outside") << QPoint(200, 50) << unsigned(GripNone);
    QTest::newRow("above") << QPoint(100, -1) << unsigned(GripNone);
}

void TestFrameOverlay::gripAt()
{
    QFETCH(QPoint, pos);
    QFETCH(unsigned, grip);
    QCOMPARE(FrameGripAt(pos, QSize(200, 100), 8), grip);
}

void TestFrameOverlay::pointerDrag_data()
{
    // delta is a pointer move in logical pixels; DragFrame multiplies it by ratio into device
    // pixels, moves the grabbed edges, and keeps the result within the 1920 x 1080 output.
    QTest::addColumn<CRect>("start");
    QTest::addColumn<unsigned>("grip");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<CRect>("expected");
    // On an output of 1920 x 1080 device pixels.
    const CRect frame{100, 100, 500, 400};
    QTest::newRow("move at scale 1")
        << frame << unsigned(GripMove) << QPoint(30, -20) << 1.0 << CRect{130, 80, 530, 380};
    // 30 and -20 at scale 2 become 60 and -40, giving {160, 60, 560, 360}.
    QTest::newRow("move at scale 2 doubles")
        << frame << unsigned(GripMove) << QPoint(30, -20) << 2.0 << CRect{160, 60, 560, 360};
    // 3 and 1 at scale 1.5 give 4.5 and 1.5, rounded to 5 and 2.
    QTest::newRow("move at scale 1.5 rounds")
        << frame << unsigned(GripMove) << QPoint(3, 1) << 1.5 << CRect{105, 102, 505, 402};
    // A move keeps the size: 400 x 300 pushed against the top left corner lies at {0, 0, 400,
    // 300}.
    QTest::newRow("move past the top left stops at it")
        << frame << unsigned(GripMove) << QPoint(-300, -300) << 1.0 << CRect{0, 0, 400, 300};
    // Doubled to 2000, the move stops with right at 1920 and bottom at 1080, so left is 1920 - 400
    // = 1520 and top 1080 - 300 = 780.
    QTest::newRow("move past the bottom right at scale 2")
        << frame << unsigned(GripMove) << QPoint(1000, 1000) << 2.0 << CRect{1520, 780, 1920, 1080};
    // The right grip uses only the horizontal move: 50 doubled makes right 600, and the 999
    // downwards is ignored.
    QTest::newRow("right edge at scale 2")
        << frame << unsigned(GripRight) << QPoint(50, 999) << 2.0 << CRect{100, 100, 600, 400};
    QTest::newRow("left edge keeps the right")
        << frame << unsigned(GripLeft) << QPoint(-40, 0) << 1.0 << CRect{60, 100, 500, 400};
    QTest::newRow("left edge stops at the output")
        << frame << unsigned(GripLeft) << QPoint(-400, 0) << 1.0 << CRect{0, 100, 500, 400};
    // An edge can't cross the opposite one; at scale 1 the width stops at one device pixel, so
    // left is 499.
    QTest::newRow("left edge stops one pixel short of the right")
        << frame << unsigned(GripLeft) << QPoint(1000, 0) << 1.0 << CRect{499, 100, 500, 400};
    // At scale 2 the least height is one logical pixel, two device pixels, so top stops at 398.
    QTest::newRow("top edge stops one logical pixel short at scale 2")
        << frame << unsigned(GripTop) << QPoint(0, 1000) << 2.0 << CRect{100, 398, 500, 400};
    QTest::newRow("bottom edge stops at the output")
        << frame << unsigned(GripBottom) << QPoint(0, 2000) << 1.0 << CRect{100, 100, 500, 1080};
    // Both grabbed edges move: right becomes 500 - 50 = 450 and bottom 400 + 20 = 420.
    QTest::newRow("bottom right corner at scale 2")
        << frame << unsigned(GripRight | GripBottom) << QPoint(-25, 10) << 2.0
        << CRect{100, 100, 450, 420};
    QTest::newRow("top left corner") << frame << unsigned(GripLeft | GripTop) << QPoint(10, -10)
                                     << 1.0 << CRect{110, 90, 500, 400};
    QTest::newRow("no grip leaves it")
        << frame << unsigned(GripNone) << QPoint(10, 10) << 1.0 << frame;
}

void TestFrameOverlay::pointerDrag()
{
    QFETCH(CRect, start);
    QFETCH(unsigned, grip);
    QFETCH(QPoint, delta);
    QFETCH(double, ratio);
    QFETCH(CRect, expected);
    QCOMPARE(DragFrame(start, grip, delta, ratio, QSize(1920, 1080)), expected);
}

void TestFrameOverlay::arrowKeys_data()
{
    // StepFrame applies one key press to {100, 100, 500, 400}: an arrow moves the whole frame by
    // one logical pixel given in device pixels, and with resize it moves only the right or bottom
    // edge.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<CRect>("expected");
    // From {100, 100, 500, 400} on an output of 1920 x 1080.
    QTest::newRow("left at scale 1")
        << int(Qt::Key_Left) << false << 1.0 << CRect{99, 100, 499, 400};
    QTest::newRow("down at scale 2")
        << int(Qt::Key_Down) << false << 2.0 << CRect{100, 102, 500, 402};
    // 1.25 device pixels are taken as 2, so a press never moves less than a whole logical pixel.
    QTest::newRow("up at scale 1.25 is a whole logical pixel")
        << int(Qt::Key_Up) << false << 1.25 << CRect{100, 98, 500, 398};
    QTest::newRow("shift right widens")
        << int(Qt::Key_Right) << true << 1.0 << CRect{100, 100, 501, 400};
    // Shift+Left at scale 2 pulls the right edge in by 2 device pixels.
    QTest::newRow("shift left narrows at scale 2")
        << int(Qt::Key_Left) << true << 2.0 << CRect{100, 100, 498, 400};
    QTest::newRow("shift up shortens")
        << int(Qt::Key_Up) << true << 1.0 << CRect{100, 100, 500, 399};
    // Keys other than arrows leave the frame as it was.
    QTest::newRow("another key") << int(Qt::Key_A) << false << 1.0 << CRect{100, 100, 500, 400};
}

void TestFrameOverlay::arrowKeys()
{
    QFETCH(int, key);
    QFETCH(bool, resize);
    QFETCH(double, ratio);
    QFETCH(CRect, expected);
    QCOMPARE(StepFrame(CRect{100, 100, 500, 400}, key, resize, ratio, QSize(1920, 1080)), expected);
}

void TestFrameOverlay::outputToDesktop_data()
{
    // Each output gives its logical origin and scale; OutputFrameToDesktop shifts a frame from
    // that output's device pixels to its place on a desktop whose device pixels start at the top
    // left of all outputs.
    QTest::addColumn<Outputs>("outputs");
    QTest::addColumn<int>("index");
    QTest::addColumn<CRect>("expected");
    const CRect frame{10, 20, 110, 220};
    QTest::newRow("one output") << Outputs{{QPoint(0, 0), 1.0}} << 0 << frame;
    QTest::newRow("right of another at scale 1")
        << Outputs{{QPoint(0, 0), 1.0}, {QPoint(1920, 0), 1.0}} << 1 << CRect{1930, 20, 2030, 220};
    // The second output lies 960 logical pixels along, 1920 device pixels at scale 2, so the frame
    // moves by 1920.
    QTest::newRow("both at scale 2: logical place doubled")
        << Outputs{{QPoint(0, 0), 2.0}, {QPoint(960, 0), 2.0}} << 1 << CRect{1930, 20, 2030, 220};
    // The second output lies above, so the desktop starts at its top: the first output sits 768
    // device pixels down and the frame's top becomes 788.
    QTest::newRow("above the first, desktop starts at the top")
        << Outputs{{QPoint(0, 0), 1.0}, {QPoint(0, -768), 1.0}} << 0 << CRect{10, 788, 110, 988};
    // The other output lies 853 logical pixels to the left at scale 1.5; 853 x 1.5 = 1279.5, and
    // the row expects the first output 1280 device pixels in, so the frame's left becomes 1290.
    QTest::newRow("left of the first at scale 1.5")
        << Outputs{{QPoint(0, 0), 1.0}, {QPoint(-853, 0), 1.5}} << 0 << CRect{1290, 20, 1390, 220};
    // An index past the list leaves the frame unchanged.
    QTest::newRow("no such output") << Outputs{{QPoint(0, 0), 1.0}} << 3 << frame;
}

void TestFrameOverlay::outputToDesktop()
{
    QFETCH(Outputs, outputs);
    QFETCH(int, index);
    QFETCH(CRect, expected);
    const CRect frame{10, 20, 110, 220};
    QCOMPARE(OutputFrameToDesktop(frame, outputs, index), expected);
    // The desktop cross-check needs an output that exists at index.
    if (index >= outputs.size())
        return;
    // The desktop host shows that output's part of the page from the same
    // place, so a frame stored here shows where it was placed.
    std::vector<OutputPlace> places;
    // Builds a 640 x 480 logical place for each output at its origin and ratio; the part
    // DesktopParts gives the chosen output must begin exactly at the shift OutputFrameToDesktop
    // applied.
    for (const OutputOrigin& output : outputs)
        places.push_back({QRect(output.logical, QSize(640, 480)), output.ratio});
    QSize desktop;
    const QPoint part = DesktopParts(places, &desktop)[size_t(index)].topLeft();
    QCOMPARE(QPoint(expected.left - frame.left, expected.top - frame.top), part);
}

void TestFrameOverlay::neighbourOutput_data()
{
    // NeighbourOutput gives the index of the output beside from in the arrow's direction, or -1
    // for no such output, a key that isn't an arrow, or an index outside the list.
    QTest::addColumn<Rects>("outputs");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    const Rects pair{{0, 0, 1280, 800}, {1280, 0, 1280, 800}};
    QTest::newRow("right of the first") << pair << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("left of the second") << pair << 1 << int(Qt::Key_Left) << 0;
    QTest::newRow("nothing further right") << pair << 1 << int(Qt::Key_Right) << -1;
    QTest::newRow("nothing above") << pair << 0 << int(Qt::Key_Up) << -1;
    QTest::newRow("not an arrow") << pair << 0 << int(Qt::Key_Tab) << -1;
    QTest::newRow("from no output") << pair << 2 << int(Qt::Key_Right) << -1;
    // Listed out of order: the place counts, not the list.
    const Rects row{{2560, 0, 1280, 800}, {0, 0, 1280, 800}, {1280, 0, 1280, 800}};
    // From index 1 at x 0, index 2 at 1280 is nearer to the right than index 0 at 2560.
    QTest::newRow("the nearer of two to the right") << row << 1 << int(Qt::Key_Right) << 2;
    // From index 0 at 2560, index 2 at 1280 is nearer to the left than index 1 at 0.
    QTest::newRow("the nearer of two to the left") << row << 0 << int(Qt::Key_Left) << 2;
    const Rects stacked{{0, 0, 1920, 1080}, {0, 1080, 1280, 1024}, {1920, 200, 1280, 1024}};
    QTest::newRow("below") << stacked << 0 << int(Qt::Key_Down) << 1;
    QTest::newRow("up from below") << stacked << 1 << int(Qt::Key_Up) << 0;
    // From the output below, the one above reaches further right but is not
    // past its right edge; the one to the upper right is.
    QTest::newRow("right from below, across") << stacked << 1 << int(Qt::Key_Right) << 2;
    // The output in line beats one as near along but off to the side.
    const Rects fan{{0, 0, 1000, 1000}, {1000, 900, 1000, 1000}, {1000, 0, 1000, 1000}};
    // From index 0, both others start at x 1000; index 2 covers the same rows while index 1
    // overlaps by only 100, so index 2 wins.
    QTest::newRow("in line beats off to the side") << fan << 0 << int(Qt::Key_Right) << 2;
}

void TestFrameOverlay::neighbourOutput()
{
    QFETCH(Rects, outputs);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, expected);
    QCOMPARE(NeighbourOutput(outputs, from, key), expected);
}

void TestFrameOverlay::frameOnOtherOutput_data()
{
    // FrameOnOtherOutput rescales a frame by toRatio over fromRatio, then keeps it on the target
    // output: pushed back inside when it crosses an edge, made smaller when it is larger than the
    // output.
    QTest::addColumn<CRect>("frame");
    QTest::addColumn<double>("fromRatio");
    QTest::addColumn<double>("toRatio");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<CRect>("expected");
    const CRect frame{100, 60, 500, 360};
    QTest::newRow("same scale keeps the place") << frame << 1.0 << 1.0 << QSize(1280, 800) << frame;
    QTest::newRow("scale 1 to 2 doubles in device pixels")
        << frame << 1.0 << 2.0 << QSize(2560, 1600) << CRect{200, 120, 1000, 720};
    QTest::newRow("scale 2 to 1 halves")
        << frame << 2.0 << 1.0 << QSize(1280, 800) << CRect{50, 30, 250, 180};
    // The 300 x 100 frame keeps its size and is pushed back to end at 1280 and 800.
    QTest::newRow("past a smaller output's edge is pushed back")
        << CRect{1500, 900, 1800, 1000} << 1.0 << 1.0 << QSize(1280, 800)
        << CRect{980, 700, 1280, 800};
    QTest::newRow("larger than the output is made smaller")
        << CRect{0, 0, 1920, 1080} << 1.0 << 1.0 << QSize(1280, 800) << CRect{0, 0, 1280, 800};
    // Halved to {100, 100, 1200, 500}, its width of 1100 exceeds 1024, so it shrinks to the
    // output's width from 0 while its height fits.
    QTest::newRow("larger at scale 2 than the output at scale 1")
        << CRect{200, 200, 2400, 1000} << 2.0 << 1.0 << QSize(1024, 768)
        << CRect{0, 100, 1024, 500};
}

void TestFrameOverlay::frameOnOtherOutput()
{
    QFETCH(CRect, frame);
    QFETCH(double, fromRatio);
    QFETCH(double, toRatio);
    QFETCH(QSize, output);
    QFETCH(CRect, expected);
    QCOMPARE(FrameOnOtherOutput(frame, fromRatio, toRatio, output), expected);
}

void TestFrameOverlay::overlayAsksForLayerAndKeyboard()
{
    // The dialog's window exists right after construction, carries the layer and keyboard
    // properties for the layer shell, and sits on the output passed in before it is shown.
    QScreen* output = QGuiApplication::primaryScreen();
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, output);
    QVERIFY(dlg.windowHandle());
    QCOMPARE(dlg.windowHandle()->property(kLayerProperty).toString(), QLatin1String(kOverlayLayer));
    QCOMPARE(dlg.windowHandle()->property(kKeyboardProperty).toString(),
             QLatin1String(kKeyboardExclusive));
    QCOMPARE(dlg.windowHandle()->screen(), output);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Once shown, it covers that whole output.
    QCOMPARE(dlg.geometry(), output->geometry());

    // The rectangle opens centred, holding the window's menu and buttons.
    QWidget* frame = dlg.GetOverlayRect();
    QVERIFY(frame);
    // Centred to within a pixel, which leaves room for rounding when sizes are odd.
    QVERIFY(qAbs(frame->geometry().center().x() - dlg.rect().center().x()) <= 1);
    QVERIFY(qAbs(frame->geometry().center().y() - dlg.rect().center().y()) <= 1);
    // At scale 1 the recorded frame equals the rectangle widget's geometry.
    QCOMPARE(frame->geometry(), ToQRect(dlg.GetOverlayFrame()));
    QVERIFY(frame->isAncestorOf(dlg.findChild<QPushButton*>(QStringLiteral("1"))));
    // Auto pinning is checked when the overlay opens.
    QVERIFY(dlg.GetCommand(ID_PIN_AUTO)->isChecked());

    // Orange inside, the desktop dimmed around it.
    const QImage shot = dlg.grab().toImage();
    QCOMPARE(shot.pixelColor(frame->geometry().bottomRight() - QPoint(2, 2)), QColor(255, 128, 0));
    // Outside the rectangle the window is only partly opaque, dimming the desktop.
    QCOMPARE(shot.pixelColor(2, 2).alpha(), 160);
}

// A repaint of the overlay into the empty buffer of a new output scale
// leaves out an opaque child's area, so the overlay window paints the menu
// bar's background itself, over the rectangle, and the menu bar only its
// items.
void TestFrameOverlay::overlayPaintsItsMenuBarBackground()
{
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, QGuiApplication::primaryScreen());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* menu = dlg.GetOverlayRect()->findChild<QMenuBar*>();
    QVERIFY(menu);
    const QColor background = menu->palette().color(menu->backgroundRole());
    // The bar's background must differ from the rectangle's orange, or the check below could pass
    // on the rectangle's colour.
    QVERIFY(background != QColor(255, 128, 0));
    // Past the menu's items, in the middle of the bar.
    const QPoint inBar = menu->mapTo(&dlg, QPoint(menu->width() - 3, menu->height() / 2));

    QImage own(dlg.size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    // DrawWindowBackground without DrawChildren paints only the dialog itself, so the bar's colour
    // at inBar must come from the dialog's own painting.
    dlg.render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QCOMPARE(own.pixelColor(inBar), background);
    QCOMPARE(own.pixelColor(dlg.GetOverlayRect()->geometry().bottomRight() - QPoint(2, 2)),
             QColor(255, 128, 0));

    // With its children the bar still shows that background there.
    QCOMPARE(dlg.grab().toImage().pixelColor(inBar), background);
}

void TestFrameOverlay::overlayDragAndKeysRecordTheRectangle()
{
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, QGuiApplication::primaryScreen());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QWidget* frame = dlg.GetOverlayRect();
    const CRect opened = dlg.GetOverlayFrame();

    // A drag from the middle moves the whole rectangle.
    const QPoint middle = frame->rect().center();
    // At scale 1 the drag moves the frame by the pointer's offset, one for one.
    QTest::mousePress(frame, Qt::LeftButton, {}, middle);
    QTest::mouseMove(frame, middle + QPoint(-40, 25));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, middle + QPoint(-40, 25));
    QCOMPARE(dlg.GetOverlayFrame(),
             (CRect{opened.left - 40, opened.top + 25, opened.right - 40, opened.bottom + 25}));

    // A drag at the bottom right corner sizes it; the next move of the
    // pointer without a button held changes nothing.
    const QPoint corner = frame->rect().bottomRight() - QPoint(1, 1);
    // Pressed one pixel inside the bottom right corner, within both the right and the bottom
    // grips.
    QTest::mousePress(frame, Qt::LeftButton, {}, corner);
    QTest::mouseMove(frame, corner + QPoint(30, 10));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, corner + QPoint(30, 10));
    QTest::mouseMove(frame, QPoint(5, 5));
    // The corner drag comes after the move: right ends at -40 + 30 = -10 and bottom at 25 + 10 =
    // 35 from where the frame opened.
    const CRect dragged{opened.left - 40, opened.top + 25, opened.right - 10, opened.bottom + 35};
    QCOMPARE(dlg.GetOverlayFrame(), dragged);
    QCOMPARE(frame->geometry(), ToQRect(dragged));

    // Arrows move it, Shift+arrows size it, Enter is OK; the place is the
    // desktop's, which starts at this output.
    QTest::keyClick(&dlg, Qt::Key_Right);
    QTest::keyClick(&dlg, Qt::Key_Up);
    QTest::keyClick(&dlg, Qt::Key_Left, Qt::ShiftModifier);
    // The pin is changed before Enter so that the placement records it.
    dlg.GetCommand(ID_PIN_CENTER)->trigger();
    QTest::keyClick(&dlg, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.GetPlacement());
    // Right adds 1 to left and right, Up takes 1 from top and bottom, and Shift+Left takes the 1
    // back off the right, so right ends as dragged.
    QCOMPARE(dlg.GetPlacement()->rcWindow,
             (CRect{dragged.left + 1, dragged.top - 1, dragged.right, dragged.bottom - 1}));
    QCOMPARE(dlg.GetPlacement()->nPin, ID_PIN_CENTER);
}

void TestFrameOverlay::overlayEscapeRecordsNothing()
{
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, QGuiApplication::primaryScreen());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A change to the frame before Escape still leaves no placement.
    QTest::keyClick(&dlg, Qt::Key_Down);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.GetPlacement());
}

void TestFrameOverlay::overlayCtrlArrowTakesTheFrameToTheOutputBeside()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // main configures exactly two screens, left and right.
    QCOMPARE(screens.size(), 2);
    QScreen* left = screens[0];
    QScreen* right = screens[1];
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, left);
    CRect onLeft;
    CRect onRight;
    QScreen* afterRight = nullptr;
    QScreen* afterFurther = nullptr;
    QRect rightGeometry;
    bool bShownOnRight = false;
    // Driven from inside the modal run: taking the overlay to another output
    // must not end it.
    QTimer::singleShot(0, &dlg, [&] {
        QTest::keyClick(&dlg, Qt::Key_Down);
        onLeft = dlg.GetOverlayFrame();
        QTest::keyClick(&dlg, Qt::Key_Right, Qt::ControlModifier);
        QTimer::singleShot(0, &dlg, [&] {
            afterRight = dlg.windowHandle()->screen();
            rightGeometry = dlg.windowHandle()->geometry();
            onRight = dlg.GetOverlayFrame();
            // On the right output the dialog must be visible, full screen and on that output's
            // whole geometry, with the rectangle shown where the frame says.
            bShownOnRight = dlg.isVisible() && dlg.geometry() == rightGeometry &&
                            dlg.windowState().testFlag(Qt::WindowFullScreen) &&
                            dlg.GetOverlayRect()->isVisible() &&
                            dlg.GetOverlayRect()->geometry() == ToQRect(onRight);
            // No output further right: it stays.
            QTest::keyClick(&dlg, Qt::Key_Right, Qt::ControlModifier);
            // Ctrl+Right from the right output finds no neighbour and leaves the window where it
            // is.
            afterFurther = dlg.windowHandle()->screen();
            QTest::keyClick(&dlg, Qt::Key_Left);
            QTest::keyClick(&dlg, Qt::Key_Return);
        });
    });
    const std::optional<CFramePlacement> placed = dlg.DoModal();
    QCOMPARE(afterRight, right);
    QCOMPARE(afterFurther, right);
    QCOMPARE(rightGeometry, right->geometry());
    // Both outputs have the same size and scale, so the frame keeps its device coordinates.
    QCOMPARE(onRight, onLeft);
    QVERIFY(bShownOnRight);
    // OK records it on the desktop, right of the left output.
    QVERIFY(placed);
    const qint32 x = right->geometry().left();
    // The final Left moved the frame one pixel left; the desktop places the right output at its
    // geometry's left, and that offset is added.
    QCOMPARE(placed->rcWindow,
             (CRect{onLeft.left - 1 + x, onLeft.top, onLeft.right - 1 + x, onLeft.bottom}));

    // And back again with Ctrl+Left, the frame where it was.
    CFramePlacementDlg back(m_help, m_messages, m_screen, right);
    back.show();
    QVERIFY(QTest::qWaitForWindowExposed(&back));
    const CRect opened = back.GetOverlayFrame();
    QTest::keyClick(&back, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(back.windowHandle()->screen(), left);
    QCOMPARE(back.windowHandle()->geometry(), left->geometry());
    QVERIFY(back.windowState().testFlag(Qt::WindowFullScreen));
    QVERIFY(back.isVisible());
    QCOMPARE(back.geometry(), left->geometry());
    QCOMPARE(back.GetOverlayFrame(), opened);
}

// Two outputs side by side, so that the overlay has somewhere to go.
int main(int argc, char** argv)
{
    // The screens file lives in a temporary directory declared before the application, so it
    // outlasts it. UseOffscreenScreens must run before QApplication is built, since the platform
    // sets up its screens then, and a failure ends the run with 1.
    QTemporaryDir dir;
    if (!UseOffscreenScreens(dir.filePath(QStringLiteral("screens.json")),
                             {{"left", 0, 1280, 800, 1}, {"right", 1280, 1280, 800, 1}}))
        return 1;
    QApplication app(argc, argv);
    TestFrameOverlay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_frameoverlay.moc"
