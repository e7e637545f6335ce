#include "deskhost/DesktopParts.h"
#include "platform/layershell/LayerShell.h"
#include "platform/screen/IScreenSize.h"
#include "tests/support/Fakes.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/CFramePlacementDlg.h"
#include "wizard/ui/FrameDrag.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <QWindow>

#include <vector>

Q_DECLARE_METATYPE(CRect)

namespace {
// The offscreen platform's one screen, as the desktop's screen size.
class CPrimaryScreen : public IScreenSize
{
public:
    QSize GetScreenSize() const override { return Primary().size(); }
    QVector<QRect> GetMonitors() const override { return {Primary()}; }
    QRect GetWorkArea() const override { return Primary(); }

private:
    static QRect Primary() { return QGuiApplication::primaryScreen()->geometry(); }
};

using Outputs = QVector<OutputOrigin>;

QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}
} // namespace

namespace QTest {
template <> char* toString(const CRect& r)
{
    return qstrdup(QByteArray("(" + QByteArray::number(r.left) + ", " + QByteArray::number(r.top) +
                              ", " + QByteArray::number(r.right) + ", " +
                              QByteArray::number(r.bottom) + ")")
                       .constData());
}
} // namespace QTest

Q_DECLARE_METATYPE(Outputs)

// The frame placement as a rectangle on a Wayland overlay: what a press
// grabs, how pointer drags and arrow keys change the rectangle in device
// pixels at scales 1 and 2, where it lies on the desktop, and the overlay
// window itself run offscreen.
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

    void overlayAsksForLayerAndKeyboard();
    void overlayDragAndKeysRecordTheRectangle();
    void overlayEscapeRecordsNothing();

private:
    CFakeHelpViewer m_help;
    CFakeMessageBox m_messages;
    CPrimaryScreen m_screen;
};

void TestFrameOverlay::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestFrameOverlay::gripAt_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<unsigned>("grip");
    // A frame of 200 x 100 with grips 8 pixels wide.
    QTest::newRow("middle") << QPoint(100, 50) << unsigned(GripMove);
    QTest::newRow("left edge") << QPoint(0, 50) << unsigned(GripLeft);
    QTest::newRow("just inside the left grip") << QPoint(7, 50) << unsigned(GripLeft);
    QTest::newRow("just past the left grip") << QPoint(8, 50) << unsigned(GripMove);
    QTest::newRow("right edge") << QPoint(199, 50) << unsigned(GripRight);
    QTest::newRow("bottom edge") << QPoint(100, 95) << unsigned(GripBottom);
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
    QTest::addColumn<CRect>("start");
    QTest::addColumn<unsigned>("grip");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<CRect>("expected");
    // On an output of 1920 x 1080 device pixels.
    const CRect frame{100, 100, 500, 400};
    QTest::newRow("move at scale 1")
        << frame << unsigned(GripMove) << QPoint(30, -20) << 1.0 << CRect{130, 80, 530, 380};
    QTest::newRow("move at scale 2 doubles")
        << frame << unsigned(GripMove) << QPoint(30, -20) << 2.0 << CRect{160, 60, 560, 360};
    QTest::newRow("move at scale 1.5 rounds")
        << frame << unsigned(GripMove) << QPoint(3, 1) << 1.5 << CRect{105, 102, 505, 402};
    QTest::newRow("move past the top left stops at it")
        << frame << unsigned(GripMove) << QPoint(-300, -300) << 1.0 << CRect{0, 0, 400, 300};
    QTest::newRow("move past the bottom right at scale 2")
        << frame << unsigned(GripMove) << QPoint(1000, 1000) << 2.0 << CRect{1520, 780, 1920, 1080};
    QTest::newRow("right edge at scale 2")
        << frame << unsigned(GripRight) << QPoint(50, 999) << 2.0 << CRect{100, 100, 600, 400};
    QTest::newRow("left edge keeps the right")
        << frame << unsigned(GripLeft) << QPoint(-40, 0) << 1.0 << CRect{60, 100, 500, 400};
    QTest::newRow("left edge stops at the output")
        << frame << unsigned(GripLeft) << QPoint(-400, 0) << 1.0 << CRect{0, 100, 500, 400};
    QTest::newRow("left edge stops one pixel short of the right")
        << frame << unsigned(GripLeft) << QPoint(1000, 0) << 1.0 << CRect{499, 100, 500, 400};
    QTest::newRow("top edge stops one logical pixel short at scale 2")
        << frame << unsigned(GripTop) << QPoint(0, 1000) << 2.0 << CRect{100, 398, 500, 400};
    QTest::newRow("bottom edge stops at the output")
        << frame << unsigned(GripBottom) << QPoint(0, 2000) << 1.0 << CRect{100, 100, 500, 1080};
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
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("resize");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<CRect>("expected");
    // From {100, 100, 500, 400} on an output of 1920 x 1080.
    QTest::newRow("left at scale 1")
        << int(Qt::Key_Left) << false << 1.0 << CRect{99, 100, 499, 400};
    QTest::newRow("down at scale 2")
        << int(Qt::Key_Down) << false << 2.0 << CRect{100, 102, 500, 402};
    QTest::newRow("up at scale 1.25 is a whole logical pixel")
        << int(Qt::Key_Up) << false << 1.25 << CRect{100, 98, 500, 398};
    QTest::newRow("shift right widens")
        << int(Qt::Key_Right) << true << 1.0 << CRect{100, 100, 501, 400};
    QTest::newRow("shift left narrows at scale 2")
        << int(Qt::Key_Left) << true << 2.0 << CRect{100, 100, 498, 400};
    QTest::newRow("shift up shortens")
        << int(Qt::Key_Up) << true << 1.0 << CRect{100, 100, 500, 399};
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
    QTest::addColumn<Outputs>("outputs");
    QTest::addColumn<int>("index");
    QTest::addColumn<CRect>("expected");
    const CRect frame{10, 20, 110, 220};
    QTest::newRow("one output") << Outputs{{QPoint(0, 0), 1.0}} << 0 << frame;
    QTest::newRow("right of another at scale 1")
        << Outputs{{QPoint(0, 0), 1.0}, {QPoint(1920, 0), 1.0}} << 1 << CRect{1930, 20, 2030, 220};
    QTest::newRow("both at scale 2: logical place doubled")
        << Outputs{{QPoint(0, 0), 2.0}, {QPoint(960, 0), 2.0}} << 1 << CRect{1930, 20, 2030, 220};
    QTest::newRow("above the first, desktop starts at the top")
        << Outputs{{QPoint(0, 0), 1.0}, {QPoint(0, -768), 1.0}} << 0 << CRect{10, 788, 110, 988};
    QTest::newRow("left of the first at scale 1.5")
        << Outputs{{QPoint(0, 0), 1.0}, {QPoint(-853, 0), 1.5}} << 0 << CRect{1290, 20, 1390, 220};
    QTest::newRow("no such output") << Outputs{{QPoint(0, 0), 1.0}} << 3 << frame;
}

void TestFrameOverlay::outputToDesktop()
{
    QFETCH(Outputs, outputs);
    QFETCH(int, index);
    QFETCH(CRect, expected);
    const CRect frame{10, 20, 110, 220};
    QCOMPARE(OutputFrameToDesktop(frame, outputs, index), expected);
    if (index >= outputs.size())
        return;
    // The desktop host shows that output's part of the page from the same
    // place, so a frame stored here shows where it was placed.
    std::vector<OutputPlace> places;
    for (const OutputOrigin& output : outputs)
        places.push_back({QRect(output.logical, QSize(640, 480)), output.ratio});
    QSize desktop;
    const QPoint part = DesktopParts(places, &desktop)[size_t(index)].topLeft();
    QCOMPARE(QPoint(expected.left - frame.left, expected.top - frame.top), part);
}

void TestFrameOverlay::overlayAsksForLayerAndKeyboard()
{
    QScreen* output = QGuiApplication::primaryScreen();
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, output);
    QVERIFY(dlg.windowHandle());
    QCOMPARE(dlg.windowHandle()->property(kLayerProperty).toString(), QLatin1String(kOverlayLayer));
    QCOMPARE(dlg.windowHandle()->property(kKeyboardProperty).toString(),
             QLatin1String(kKeyboardExclusive));
    QCOMPARE(dlg.windowHandle()->screen(), output);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.geometry(), output->geometry());

    // The rectangle opens centred, holding the window's menu and buttons.
    QWidget* frame = dlg.GetOverlayRect();
    QVERIFY(frame);
    QVERIFY(qAbs(frame->geometry().center().x() - dlg.rect().center().x()) <= 1);
    QVERIFY(qAbs(frame->geometry().center().y() - dlg.rect().center().y()) <= 1);
    QCOMPARE(frame->geometry(), ToQRect(dlg.GetOverlayFrame()));
    QVERIFY(frame->isAncestorOf(dlg.findChild<QPushButton*>(QStringLiteral("1"))));
    QVERIFY(dlg.GetCommand(ID_PIN_AUTO)->isChecked());

    // Orange inside, the desktop dimmed around it.
    const QImage shot = dlg.grab().toImage();
    QCOMPARE(shot.pixelColor(frame->geometry().bottomRight() - QPoint(2, 2)), QColor(255, 128, 0));
    QCOMPARE(shot.pixelColor(2, 2).alpha(), 160);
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
    QTest::mousePress(frame, Qt::LeftButton, {}, middle);
    QTest::mouseMove(frame, middle + QPoint(-40, 25));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, middle + QPoint(-40, 25));
    QCOMPARE(dlg.GetOverlayFrame(),
             (CRect{opened.left - 40, opened.top + 25, opened.right - 40, opened.bottom + 25}));

    // A drag at the bottom right corner sizes it; the next move of the
    // pointer without a button held changes nothing.
    const QPoint corner = frame->rect().bottomRight() - QPoint(1, 1);
    QTest::mousePress(frame, Qt::LeftButton, {}, corner);
    QTest::mouseMove(frame, corner + QPoint(30, 10));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, corner + QPoint(30, 10));
    QTest::mouseMove(frame, QPoint(5, 5));
    const CRect dragged{opened.left - 40, opened.top + 25, opened.right - 10, opened.bottom + 35};
    QCOMPARE(dlg.GetOverlayFrame(), dragged);
    QCOMPARE(frame->geometry(), ToQRect(dragged));

    // Arrows move it, Shift+arrows size it, Enter is OK; the place is the
    // desktop's, which starts at this output.
    QTest::keyClick(&dlg, Qt::Key_Right);
    QTest::keyClick(&dlg, Qt::Key_Up);
    QTest::keyClick(&dlg, Qt::Key_Left, Qt::ShiftModifier);
    dlg.GetCommand(ID_PIN_CENTER)->trigger();
    QTest::keyClick(&dlg, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.GetPlacement());
    QCOMPARE(dlg.GetPlacement()->rcWindow,
             (CRect{dragged.left + 1, dragged.top - 1, dragged.right, dragged.bottom - 1}));
    QCOMPARE(dlg.GetPlacement()->nPin, ID_PIN_CENTER);
}

void TestFrameOverlay::overlayEscapeRecordsNothing()
{
    CFramePlacementDlg dlg(m_help, m_messages, m_screen, QGuiApplication::primaryScreen());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(&dlg, Qt::Key_Down);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.GetPlacement());
}

QTEST_MAIN(TestFrameOverlay)
#include "tst_frameoverlay.moc"
