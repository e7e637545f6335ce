/*
 * Checks the frame placement arithmetic and the windows that use it. Data rows drive the free
 * geometry functions: miniature scaling, pin corner choice, move constraints on one screen and
 * across monitors, and logical to device pixel conversion. The rest shows CFramePlacementDlg or
 * the wizard's position page offscreen and works them through menu commands, button clicks, moves
 * and resizes. Each test gets a fresh CWizardSheet from init, after the fixture's services are
 * reset and pointed at a fixed 1024 x 768 screen; cleanup destroys the sheet and requires that no
 * top-level window is left. The dialogs are given the fixture's m_help and m_messages fakes, so
 * help requests and error texts are checked on those. The Change flow runs the dialog modally from
 * the page, reaches it through a polling timer, and afterwards checks the photo document and the
 * page's miniature.
 */
#include "platform/screen/DevicePixels.h"
#include "platform/screen/IScreenSize.h"
#include "tests/support/Fakes.h"
#include "tests/support/RectText.h"
#include "tests/support/WizardFixture.h"
#include "wizard/document/CPhotoDoc.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/store/CSettingsStore.h"
#include "wizard/ui/CFramePlacementDlg.h"
#include "wizard/ui/CPositionPage.h"
#include "wizard/ui/CWizardSheet.h"
#include "wizard/ui/FrameGeometry.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// QTest data columns and QFETCH need these types known to the meta-type system; without the
// declarations the addColumn<CRect> and addColumn<HelpCommand> calls do not compile.
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(HelpCommand)

namespace {
// A desktop of 1024 x 768 whose work area is away from the offscreen
// platform's own screen, so that a window centred on the wrong one shows.
class CFixedScreen : public IScreenSize
{
public:
    QSize GetScreenSize() const override { return {1024, 768}; }
    QVector<QRect> GetMonitors() const override { return {QRect(0, 0, 1024, 768)}; }
    // The work area's centre is about (649, 479), far from the centre of a 1024 x 768 screen at
    // (511, 383), so IsCentred can tell the two apart.
    QRect GetWorkArea() const override { return {300, 200, 700, 560}; }
};

// A monitor of 1280 x 800 beside one of 1280 x 1024, tops aligned: the strip
// below the left one is on no monitor.
class CUnevenMonitors : public IScreenSize
{
public:
    QSize GetScreenSize() const override { return {2560, 1024}; }
    QVector<QRect> GetMonitors() const override
    {
        return {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 1024)};
    }
    QRect GetWorkArea() const override { return {0, 0, 1280, 800}; }
};

// The same size CFixedScreen reports; the free functions take it directly rather than through
// IScreenSize.
const QSize kScreen(1024, 768);

// Right and bottom are exclusive here, left plus width, where QRect::right() would be one less. A
// window at (100, 50) that is 300 x 250 outside gives {100, 50, 400, 300}, the form that the
// dialog's placement and the expected rows use.
CRect Outer(const QWidget& window)
{
    const QRect r = window.frameGeometry();
    return CRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Puts the window's outer rectangle exactly at `rect`.
void PlaceOuter(QWidget& window, const CRect& rect)
{
    // The frame size is the difference of the outer and client sizes as they stand now, so this is
    // only exact once the window is shown and its frame known. With no frame, {100, 50, 400, 300}
    // becomes resize(300, 250) and move(100, 50).
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.resize(rect.Width() - frame.width(), rect.Height() - frame.height());
    // For a top-level window move() sets the outer position, so no frame offset is added here.
    window.move(rect.left, rect.top);
}

// The window is centred on the work area; the window manager's frame, not
// known before the window shows, may shift it by the frame's own size.
bool IsCentred(const QWidget& window, const IScreenSize& screen)
{
    const QRect area = screen.GetWorkArea();
    const QRect outer = window.frameGeometry();
    // The tolerance is the frame's extra width or height plus one; the one covers the integer
    // rounding of QRect::center(). With no frame, the centres may differ by at most one pixel in
    // each axis.
    const int slackX = outer.width() - window.width() + 1;
    const int slackY = outer.height() - window.height() + 1;
    return qAbs(outer.center().x() - area.center().x()) <= slackX &&
           qAbs(outer.center().y() - area.center().y()) <= slackY;
}

// The six pin commands of the dialog's menu, walked to check that exactly one is checked.
const qint32 kPins[] = {ID_PIN_AUTO,         ID_PIN_TOP_LEFT,    ID_PIN_TOP_RIGHT,
                        ID_PIN_BOTTOM_RIGHT, ID_PIN_BOTTOM_LEFT, ID_PIN_CENTER};
} // namespace

// The position page's miniature and Change flow, and the frame placement
// window with its menu, its move rule and its results, offscreen on a
// screen of 1024 x 768.
class TestPositionPage : public QObject, protected CWizardFixture
{
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function, once for each data row.
    void init();
    void cleanup();

    // Each *_data slot fills the rows for the slot of the same name, which QtTest then runs once
    // per row.
    void miniature_data();
    void miniature();
    void autoPinCorner_data();
    void autoPinCorner();
    void moveConstraint_data();
    void moveConstraint();
    void monitorMoveConstraint_data();
    void monitorMoveConstraint();
    void deviceScale_data();
    void deviceScale();

    void windowOnOpening();
    void pinMenuChecksOneCommand_data();
    void pinMenuChecksOneCommand();
    void helpMenu_data();
    void helpMenu();
    void okRecordsOuterRectangleAndCorner_data();
    void okRecordsOuterRectangleAndCorner();
    void cancelAndCloseBoxRecordNothing_data();
    void cancelAndCloseBoxRecordNothing();
    void dragStaysOnScreenSizingDoesNot();
    void dragBelowShorterMonitorIsPulledBack();

    void pageShowsStoredFrame_data();
    void pageShowsStoredFrame();
    void changeFlow_data();
    void changeFlow();

private:
    // Opens the page's Change window and lets `drive` work it while it is modal.
    void RunChange(const std::function<void(CFramePlacementDlg&)>& drive);
    // The sheet's page at index 3; qobject_cast gives null if it is not a CPositionPage, which
    // pageShowsStoredFrame checks.
    CPositionPage* Page() const { return qobject_cast<CPositionPage*>(m_sheet->GetPage(3)); }

    // Handed to the services in init and to each dialog made directly, so all of them see the same
    // 1024 x 768 screen and off-centre work area.
    CFixedScreen m_screen;
    // Rebuilt in each init and destroyed in cleanup, so no page state carries from one test or row
    // to the next.
    std::unique_ptr<CWizardSheet> m_sheet;
};

void TestPositionPage::init()
{
    QVERIFY(ResetServices());
    // Set before the sheet is made, since the sheet takes Services() in its constructor.
    m_choice.screen = &m_screen;
    m_sheet = std::make_unique<CWizardSheet>(Services());
}

void TestPositionPage::cleanup()
{
    m_sheet.reset();
    // Dialogs made on the stack are gone by now and the sheet was just destroyed, so any top-level
    // widget left would be a window that outlived its test.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestPositionPage::miniature_data()
{
    QTest::addColumn<CRect>("frame");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<CRect>("expected");

    // Scale 140 / 1024 across and 113 / 768 down.
    const QSize client(142, 115);
    // Worked through: the right edge is 200 * 140 / 1024 = 27.3, cut to 27, and the bottom is 200
    // * 113 / 768 = 29.4, cut to 29. Left and top, at 0, land on the 2 pixel margin.
    QTest::newRow("factory frame")
        << CRect{0, 0, 200, 200} << kScreen << client << CRect{2, 2, 27, 29};
    QTest::newRow("whole screen") << CRect{0, 0, 1024, 768} << kScreen << client
                                  << CRect{2, 2, 140, 113};
    // Left -100 * 140 / 1024 = -13.7 is cut toward zero to -13, and with the margin gives -11; top
    // -50 * 113 / 768 = -7.4 gives -5.
    QTest::newRow("cut toward zero, also below zero")
        << CRect{-100, -50, 2000, 1000} << kScreen << client << CRect{-11, -5, 273, 147};
    // The scale follows the control, (284 - 2) / 1024 across and (232 - 2) / 768 down. So left is
    // 512 * 282 / 1024 = 141 plus 2, giving 143, and bottom is 768 * 230 / 768 = 230.
    QTest::newRow("larger control")
        << CRect{512, 384, 1024, 768} << kScreen << QSize(284, 232) << CRect{143, 117, 282, 230};
    // An empty screen size yields an empty rectangle.
    QTest::newRow("no screen") << CRect{0, 0, 200, 200} << QSize() << client << CRect{};
}

void TestPositionPage::miniature()
{
    QFETCH(CRect, frame);
    QFETCH(QSize, screen);
    QFETCH(QSize, client);
    QFETCH(CRect, expected);
    QCOMPARE(ComputeMiniature(frame, screen, client), expected);
}

void TestPositionPage::autoPinCorner_data()
{
    QTest::addColumn<qint32>("pin");
    QTest::addColumn<CRect>("window");
    QTest::addColumn<qint32>("expected");

    // With ID_PIN_AUTO the rows follow where the window's centre lies against the screen's centre
    // (512, 384); here (250, 175) is above it and to the left.
    QTest::newRow("near top left") << ID_PIN_AUTO << CRect{100, 50, 400, 300} << ID_PIN_TOP_LEFT;
    QTest::newRow("near bottom right")
        << ID_PIN_AUTO << CRect{700, 500, 1000, 700} << ID_PIN_BOTTOM_RIGHT;
    // This window's centre is exactly (512, 384) and still counts as bottom right, so a tie goes
    // to the bottom and to the right.
    QTest::newRow("exactly centred is bottom right")
        << ID_PIN_AUTO << CRect{312, 234, 712, 534} << ID_PIN_BOTTOM_RIGHT;
    QTest::newRow("near top right") << ID_PIN_AUTO << CRect{700, 10, 1000, 200} << ID_PIN_TOP_RIGHT;
    QTest::newRow("near bottom left")
        << ID_PIN_AUTO << CRect{10, 500, 300, 760} << ID_PIN_BOTTOM_LEFT;
    QTest::newRow("sized past the top left edges")
        << ID_PIN_AUTO << CRect{-300, -200, 100, 100} << ID_PIN_TOP_LEFT;
    // A pin other than auto comes back unchanged, whatever the window's position.
    QTest::newRow("center chosen") << ID_PIN_CENTER << CRect{0, 0, 10, 10} << ID_PIN_CENTER;
    QTest::newRow("corner chosen against position")
        << ID_PIN_BOTTOM_LEFT << CRect{900, 0, 1000, 100} << ID_PIN_BOTTOM_LEFT;
}

void TestPositionPage::autoPinCorner()
{
    QFETCH(qint32, pin);
    QFETCH(CRect, window);
    QFETCH(qint32, expected);
    QCOMPARE(ResolvePinCorner(pin, window, kScreen), expected);
}

void TestPositionPage::moveConstraint_data()
{
    QTest::addColumn<CRect>("proposed");
    QTest::addColumn<CRect>("expected");

    QTest::newRow("inside stays") << CRect{10, 20, 310, 220} << CRect{10, 20, 310, 220};
    QTest::newRow("toward the top left stops at 0, 0")
        << CRect{-40, -30, 260, 170} << CRect{0, 0, 300, 200};
    // The size is kept and the window shifted until its right edge is 1024 and its bottom 768:
    // 1024 - 300 = 724 and 768 - 200 = 568.
    QTest::newRow("past the bottom right")
        << CRect{900, 700, 1200, 900} << CRect{724, 568, 1024, 768};
    // A 1200 x 900 window cannot fit, and the bottom right rule wins over the top left one: 1024 -
    // 1200 = -176 and 768 - 900 = -132.
    QTest::newRow("larger than the screen ends flush bottom right")
        << CRect{0, 0, 1200, 900} << CRect{-176, -132, 1024, 768};
    QTest::newRow("larger than the screen, dragged up left")
        << CRect{-500, -400, 700, 500} << CRect{-176, -132, 1024, 768};
}

void TestPositionPage::moveConstraint()
{
    QFETCH(CRect, proposed);
    QFETCH(CRect, expected);
    QCOMPARE(ConstrainMove(proposed, kScreen), expected);
}

void TestPositionPage::monitorMoveConstraint_data()
{
    QTest::addColumn<QVector<QRect>>("monitors");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<CRect>("proposed");
    QTest::addColumn<CRect>("expected");

    const QVector<QRect> uneven = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 1024)};
    const QSize unevenScreen(2560, 1024);
    QTest::newRow("uneven: on the shorter stays")
        << uneven << unevenScreen << CRect{100, 100, 400, 300} << CRect{100, 100, 400, 300};
    QTest::newRow("uneven: across both stays")
        << uneven << unevenScreen << CRect{1100, 100, 1500, 400} << CRect{1100, 100, 1500, 400};
    // Only the strip from 800 to 1024 under the left monitor lies on no monitor; a 150 high window
    // there is pulled up until its bottom is 800.
    QTest::newRow("uneven: below the shorter goes up onto it")
        << uneven << unevenScreen << CRect{100, 850, 400, 1000} << CRect{100, 650, 400, 800};
    // The two ways out of the strip are compared: 80 pixels right onto the taller monitor against
    // 150 up, so it goes right.
    QTest::newRow("uneven: below the shorter near the taller goes onto the taller")
        << uneven << unevenScreen << CRect{1200, 850, 1270, 950} << CRect{1280, 850, 1350, 950};
    // Right 80 against up 100 goes right again, although the window already overlaps both
    // monitors.
    QTest::newRow("uneven: across the seam into the strip goes the shorter way")
        << uneven << unevenScreen << CRect{1200, 700, 1400, 900} << CRect{1280, 700, 1480, 900};
    QTest::newRow("uneven: past the bottom of the taller stops at its edge")
        << uneven << unevenScreen << CRect{1500, 900, 1800, 1100} << CRect{1500, 824, 1800, 1024};
    // Two steps: the bounding rule first gives {100, 824, 400, 1024}, which is still in the strip,
    // and the pull-up then ends with the bottom at 800.
    QTest::newRow("uneven: past the bottom under the shorter ends on it")
        << uneven << unevenScreen << CRect{100, 900, 400, 1100} << CRect{100, 600, 400, 800};
    // A window 900 high does not fit the 800 high monitor, so up is no way out and it moves right
    // by 1180 onto the taller one.
    QTest::newRow("uneven: too tall for the shorter goes onto the taller")
        << uneven << unevenScreen << CRect{100, 0, 400, 900} << CRect{1280, 0, 1580, 900};
    QTest::newRow("uneven: toward the top left stops at 0, 0")
        << uneven << unevenScreen << CRect{-40, -30, 260, 170} << CRect{0, 0, 300, 200};
    // A window 2000 wide fits on no single monitor, so only the bounding rule applies: the bottom
    // goes from 1100 to 1024, which puts the top at 124.
    QTest::newRow("uneven: wider than any monitor keeps the bounding rule")
        << uneven << unevenScreen << CRect{0, 200, 2000, 1100} << CRect{0, 124, 2000, 1024};

    const QVector<QRect> bottoms = {QRect(0, 224, 1280, 800), QRect(1280, 0, 1280, 1024)};
    // With the shorter monitor starting at 224, the uncovered strip lies above it, and the window
    // goes down by 174.
    QTest::newRow("bottoms aligned: above the shorter goes down onto it")
        << bottoms << unevenScreen << CRect{100, 50, 400, 250} << CRect{100, 224, 400, 424};

    const QVector<QRect> stacked = {QRect(0, 0, 1920, 1080), QRect(0, 1080, 1280, 1024)};
    // The uncovered area is to the right of the narrower lower monitor; moving up 320 to the wider
    // one's bottom at 1080 beats moving left 520.
    QTest::newRow("stacked: beside the narrower goes up onto the wider")
        << stacked << QSize(1920, 2104) << CRect{1500, 1200, 1800, 1400}
        << CRect{1500, 880, 1800, 1080};

    const QVector<QRect> even = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)};
    QTest::newRow("even: across the seam past the bottom stops at the edge")
        << even << unevenScreen << CRect{1200, 900, 1400, 1100} << CRect{1200, 824, 1400, 1024};
    // Even monitors leave no gap, so only the bounding rule applies: 2560 - 3000 = -440 and 1024 -
    // 1200 = -176.
    QTest::newRow("even: larger than the screen ends flush bottom right")
        << even << unevenScreen << CRect{0, 0, 3000, 1200} << CRect{-440, -176, 2560, 1024};

    QTest::newRow("one monitor: the plain rule")
        << QVector<QRect>{QRect(QPoint(0, 0), kScreen)} << kScreen << CRect{900, 700, 1200, 900}
        << CRect{724, 568, 1024, 768};
    // With no monitor list, ConstrainMoveToMonitors falls back to the screen size alone.
    QTest::newRow("no monitors known: the plain rule")
        << QVector<QRect>() << kScreen << CRect{-40, -30, 260, 170} << CRect{0, 0, 300, 200};
}

void TestPositionPage::monitorMoveConstraint()
{
    QFETCH(QVector<QRect>, monitors);
    QFETCH(QSize, screen);
    QFETCH(CRect, proposed);
    QFETCH(CRect, expected);
    const CRect kept = ConstrainMoveToMonitors(proposed, screen, monitors);
    QCOMPARE(kept, expected);
    // Kept once, kept for good: the pull-back repeats until nothing moves.
    QCOMPARE(ConstrainMoveToMonitors(kept, screen, monitors), kept);
}

// The frame is stored in device pixels: made by the wizard at one scale and
// shown by the desktop host at another, it lands on the same device pixels.
void TestPositionPage::deviceScale_data()
{
    QTest::addColumn<QRect>("placed");  // the window in the wizard's logical pixels
    QTest::addColumn<QPoint>("origin"); // its screen's top left
    QTest::addColumn<double>("wizardScale");
    QTest::addColumn<QRect>("stored"); // device pixels
    QTest::addColumn<double>("hostScale");

    QTest::newRow("made at 1, shown at 1")
        << QRect(100, 50, 300, 250) << QPoint() << 1.0 << QRect(100, 50, 300, 250) << 1.0;
    // Device pixels are the logical offset from the screen's origin times the wizard's scale: 100
    // * 2 = 200, and 300 wide becomes 600.
    QTest::newRow("made at 2, shown at 1")
        << QRect(100, 50, 300, 250) << QPoint() << 2.0 << QRect(200, 100, 600, 500) << 1.0;
    // The stored rectangle does not depend on the host's scale; only the page zoom checked below
    // does.
    QTest::newRow("made at 1, shown at 2")
        << QRect(100, 50, 300, 250) << QPoint() << 1.0 << QRect(100, 50, 300, 250) << 2.0;
    QTest::newRow("made at 2, shown at 2")
        << QRect(100, 50, 300, 250) << QPoint() << 2.0 << QRect(200, 100, 600, 500) << 2.0;
    // Offsets are scaled from the monitor's origin, not from 0: 1280 + (1300 - 1280) * 2 = 1320,
    // and the top is 10 * 2 = 20.
    QTest::newRow("second monitor at 2, shown at 1")
        << QRect(1300, 10, 100, 100) << QPoint(1280, 0) << 2.0 << QRect(1320, 20, 200, 200) << 1.0;
    // The edges are rounded and the size is taken between them. Left 151.5 rounds to 152 and right
    // (101 + 201) * 1.5 = 453, so the width is 301, not 201 * 1.5 = 301.5 rounded to 302. Top 49.5
    // rounds to 50 and bottom is 150, so the height is 100.
    QTest::newRow("scale 1.5 rounds both edges")
        << QRect(101, 33, 201, 67) << QPoint() << 1.5 << QRect(152, 50, 301, 100) << 1.0;
}

void TestPositionPage::deviceScale()
{
    QFETCH(QRect, placed);
    QFETCH(QPoint, origin);
    QFETCH(double, wizardScale);
    QFETCH(QRect, stored);
    QFETCH(double, hostScale);
    QCOMPARE(LogicalToDevice(placed, origin, wizardScale), stored);
    // Back in the wizard's own pixels, for the window it moves.
    QCOMPARE(DeviceToLogical(stored, origin, wizardScale), placed);
    // The host's page is zoomed so that a CSS pixel, which the generated page
    // places the frame in, is one device pixel at the host's scale.
    const double devicePerCss = PageZoomForScale(hostScale) * hostScale;
    // QCOMPARE on doubles is fuzzy, so the zoom of 1 / scale need only hold within rounding; at a
    // host scale of 2 the zoom is 0.5.
    QCOMPARE(devicePerCss, 1.0);
    // With one device pixel per CSS pixel, the stored rectangle passes through unchanged, so the
    // frame lands where the wizard placed it.
    QCOMPARE(QRect(qRound(stored.left() * devicePerCss), qRound(stored.top() * devicePerCss),
                   qRound(stored.width() * devicePerCss), qRound(stored.height() * devicePerCss)),
             stored);
}

void TestPositionPage::windowOnOpening()
{
    CFramePlacementDlg dlg(m_help, m_messages, m_screen);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Size and Position"));
    // The dialog's screen size comes from the IScreenSize it is given, not from the offscreen
    // platform.
    QCOMPARE(dlg.m_cxScreen, 1024);
    QCOMPARE(dlg.m_cyScreen, 768);
    QCOMPARE(dlg.GetPinCommand(), ID_PIN_AUTO);
    for (qint32 pin : kPins)
        QCOMPARE(dlg.GetCommand(pin)->isChecked(), pin == ID_PIN_AUTO);

    // The dialog is centred on CFixedScreen's work area, which lies away from the middle of both
    // that screen and the offscreen platform's own screen.
    QVERIFY(IsCentred(dlg, m_screen));

    QVERIFY(dlg.m_text->font().bold());
    QVERIFY(dlg.m_text->font().italic());
    QCOMPARE(dlg.m_text->font().styleHint(), QFont::Serif);
    // The buttons are found by object name, "1" for OK and "2" for Cancel, and the other tests
    // rely on the same names.
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("OK"));
    QVERIFY(dlg.findChild<QPushButton*>(QStringLiteral("1"))->isDefault());
    QCOMPARE(dlg.findChild<QPushButton*>(QStringLiteral("2"))->text(), QStringLiteral("Cancel"));

    // The text sits on orange, and the window around it is orange too.
    const QImage shot = dlg.grab().toImage();
    const QRect text = dlg.m_text->geometry();
    // Samples one pixel inside the text control's bottom right corner, then one near the window's
    // own bottom right, outside the text.
    QCOMPARE(shot.pixelColor(text.right() - 1, text.bottom() - 1), QColor(255, 128, 0));
    QCOMPARE(shot.pixelColor(dlg.width() - 2, dlg.height() - 2), QColor(255, 128, 0));
}

void TestPositionPage::pinMenuChecksOneCommand_data()
{
    QTest::addColumn<QList<qint32>>("chosen");
    QTest::newRow("top right") << QList<qint32>{ID_PIN_TOP_RIGHT};
    QTest::newRow("bottom left after center") << QList<qint32>{ID_PIN_CENTER, ID_PIN_BOTTOM_LEFT};
    QTest::newRow("back to auto") << QList<qint32>{ID_PIN_BOTTOM_RIGHT, ID_PIN_AUTO};
    // Triggering the checked command again must leave it checked rather than toggle it off.
    QTest::newRow("same one twice") << QList<qint32>{ID_PIN_TOP_LEFT, ID_PIN_TOP_LEFT};
}

void TestPositionPage::pinMenuChecksOneCommand()
{
    QFETCH(QList<qint32>, chosen);
    CFramePlacementDlg dlg(m_help, m_messages, m_screen);
    for (qint32 pin : chosen)
        dlg.GetCommand(pin)->trigger();
    // Only the last command triggered is checked, and GetPinCommand reports it.
    for (qint32 pin : kPins)
        QCOMPARE(dlg.GetCommand(pin)->isChecked(), pin == chosen.last());
    QCOMPARE(dlg.GetPinCommand(), chosen.last());
}

void TestPositionPage::helpMenu_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<HelpCommand>("help");
    QTest::addColumn<quint32>("topic");
    QTest::newRow("contents") << ID_HELP_FINDER << HelpCommand::Contents << 0u;
    QTest::newRow("index") << ID_HELP_INDEX << HelpCommand::Index << 0u;
    // Contents and index requests carry topic 0; the pin corner command asks for a context topic.
    QTest::newRow("what's a pin corner") << ID_HELP_PIN_CORNER << HelpCommand::Context << 32818u;
}

void TestPositionPage::helpMenu()
{
    QFETCH(int, command);
    QFETCH(HelpCommand, help);
    QFETCH(quint32, topic);
    CFramePlacementDlg dlg(m_help, m_messages, m_screen);
    dlg.GetCommand(command)->trigger();
    // The fake help records each request as a command and topic pair; exactly one is expected, and
    // no message.
    QCOMPARE(m_help.requests.size(), 1);
    QCOMPARE(m_help.requests[0].first, help);
    QCOMPARE(m_help.requests[0].second, topic);
    QVERIFY(m_messages.shown.isEmpty());

    // Without a help file the user is told, and the window stays as it was.
    m_help.available = false;
    dlg.GetCommand(command)->trigger();
    // With the fake's available flag cleared the request fails, and the dialog reports it through
    // the message fake.
    QCOMPARE(m_messages.shown, QStringList{QStringLiteral("Failed to launch help.")});
    QCOMPARE(dlg.GetPinCommand(), ID_PIN_AUTO);
}

void TestPositionPage::okRecordsOuterRectangleAndCorner_data()
{
    QTest::addColumn<CRect>("window");
    QTest::addColumn<qint32>("chosen"); // 0: the menu is not touched
    QTest::addColumn<qint32>("expected");
    // The centre (250, 175) is above and to the left of the screen's centre, so auto resolves to
    // top left when OK is pressed.
    QTest::newRow("auto, top left") << CRect{100, 50, 400, 300} << 0 << ID_PIN_TOP_LEFT;
    QTest::newRow("auto, bottom right") << CRect{700, 500, 1000, 700} << 0 << ID_PIN_BOTTOM_RIGHT;
    QTest::newRow("auto, exactly centred") << CRect{312, 234, 712, 534} << 0 << ID_PIN_BOTTOM_RIGHT;
    QTest::newRow("center chosen") << CRect{100, 50, 400, 300} << ID_PIN_CENTER << ID_PIN_CENTER;
    QTest::newRow("corner chosen")
        << CRect{100, 50, 400, 300} << ID_PIN_BOTTOM_LEFT << ID_PIN_BOTTOM_LEFT;
}

void TestPositionPage::okRecordsOuterRectangleAndCorner()
{
    QFETCH(CRect, window);
    QFETCH(qint32, chosen);
    QFETCH(qint32, expected);
    CFramePlacementDlg dlg(m_help, m_messages, m_screen);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    PlaceOuter(dlg, window);
    // The window's geometry may settle after PlaceOuter returns, so QTRY_COMPARE polls until the
    // outer rectangle matches.
    QTRY_COMPARE(Outer(dlg), window);
    if (chosen)
        dlg.GetCommand(chosen)->trigger();
    dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QVERIFY(dlg.GetPlacement());
    // The recorded rectangle is the outer one, frame included, with exclusive right and bottom as
    // Outer builds them.
    QCOMPARE(dlg.GetPlacement()->rcWindow, window);
    // nPin holds the resolved corner, not ID_PIN_AUTO, when the menu was left on auto.
    QCOMPARE(dlg.GetPlacement()->nPin, expected);
}

void TestPositionPage::cancelAndCloseBoxRecordNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("cancel") << false;
    QTest::newRow("close box") << true;
}

void TestPositionPage::cancelAndCloseBoxRecordNothing()
{
    QFETCH(bool, closeBox);
    CFramePlacementDlg dlg(m_help, m_messages, m_screen);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    PlaceOuter(dlg, CRect{100, 50, 400, 300});
    QTRY_COMPARE(Outer(dlg), (CRect{100, 50, 400, 300}));
    // A pin is chosen first so that a recorded result would show; neither Cancel nor the close box
    // records it.
    dlg.GetCommand(ID_PIN_CENTER)->trigger();
    if (closeBox)
        dlg.close();
    else
        dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(dlg.isHidden());
    // After a rejection there is no placement at all, not an empty one.
    QVERIFY(!dlg.GetPlacement());
}

void TestPositionPage::dragStaysOnScreenSizingDoesNot()
{
    CFramePlacementDlg dlg(m_help, m_messages, m_screen);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    PlaceOuter(dlg, CRect{100, 100, 400, 300});
    QTRY_COMPARE(Outer(dlg), (CRect{100, 100, 400, 300}));

    // A drag toward the top left corner stops at it, and so does one toward
    // the bottom right.
    dlg.move(-60, -40);
    // The move to (-60, -40) is pulled back to the top left corner, and the 300 x 200 size is
    // kept.
    QTRY_COMPARE(Outer(dlg), (CRect{0, 0, 300, 200}));
    dlg.move(900, 700);
    // Flush at the bottom right: 1024 - 300 = 724 and 768 - 200 = 568.
    QTRY_COMPARE(Outer(dlg), (CRect{724, 568, 1024, 768}));

    // Sizing at the bottom right border past the edge is the user's choice.
    const QSize frame = dlg.frameGeometry().size() - dlg.geometry().size();
    dlg.resize(QSize(1200, 900) - frame);
    // Resized to 1200 x 900 outside, the window reaches to (1924, 1468) and is not pulled back.
    QTRY_COMPARE(Outer(dlg), (CRect{724, 568, 1924, 1468}));
    // The check is repeated after a short wait, so a later correction would show.
    QTest::qWait(50);
    QCOMPARE(Outer(dlg), (CRect{724, 568, 1924, 1468}));

    // Dragging the window that is now larger than the screen ends flush with
    // the bottom right edges.
    dlg.move(10, 10);
    // A move after the resize falls under the larger-than-screen rule: -176 and -132.
    QTRY_COMPARE(Outer(dlg), (CRect{-176, -132, 1024, 768}));

    // Sizing at the top left border past the edge moves the window too, and
    // is left as the user made it.
    const QPoint client = dlg.geometry().topLeft() - dlg.frameGeometry().topLeft();
    // setGeometry takes the client rectangle, so the frame offset is added to put the outer top
    // left at (-300, -200); at 1324 x 968 outside, the window ends at (1024, 768).
    dlg.setGeometry(QRect(QPoint(-300, -200) + client, QSize(1324, 968) - frame));
    QTRY_COMPARE(Outer(dlg), (CRect{-300, -200, 1024, 768}));
    QTest::qWait(50);
    QCOMPARE(Outer(dlg), (CRect{-300, -200, 1024, 768}));
}

void TestPositionPage::dragBelowShorterMonitorIsPulledBack()
{
    const CUnevenMonitors monitors;
    CFramePlacementDlg dlg(m_help, m_messages, monitors);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    PlaceOuter(dlg, CRect{100, 100, 400, 300});
    QTRY_COMPARE(Outer(dlg), (CRect{100, 100, 400, 300}));

    // Dropped in the strip below the shorter monitor, the window goes up
    // onto it; dropped on the taller one at the same height, it stays.
    dlg.move(100, 850);
    // The outer bottom would be 1050. The screen edge first brings the top to 824, and the strip
    // rule then lifts the window until its bottom is 800.
    QTRY_COMPARE(Outer(dlg), (CRect{100, 600, 400, 800}));
    dlg.move(1500, 800);
    // A bottom of 1000 is on the 1024 high monitor, so the move stands.
    QTRY_COMPARE(Outer(dlg), (CRect{1500, 800, 1800, 1000}));
    QTest::qWait(50);
    QCOMPARE(Outer(dlg), (CRect{1500, 800, 1800, 1000}));
}

void TestPositionPage::pageShowsStoredFrame_data()
{
    QTest::addColumn<CRect>("frame");
    QTest::newRow("lower right quarter") << CRect{512, 384, 1024, 768};
    QTest::newRow("sized past the right and bottom") << CRect{800, 600, 3000, 2000};
}

void TestPositionPage::pageShowsStoredFrame()
{
    QFETCH(CRect, frame);
    // The stored frame is set before the page's window is made by Create.
    m_sheet->GetPhotoDoc().SetFrameRect(frame);
    CPositionPage* page = Page();
    QVERIFY(page);
    page->Create();
    auto* miniature = qobject_cast<QFrame*>(page->GetDlgItem(IDC_SWATCH));
    QVERIFY(miniature);
    const QSize client = miniature->contentsRect().size();
    // The page scales into the swatch's contents rectangle, inside its border, so the expected
    // value uses that size.
    QCOMPARE(page->GetMiniature(), ComputeMiniature(frame, kScreen, client));
    QCOMPARE(page->GetDlgItem(IDC_CHANGE)->property("text").toString(), QStringLiteral("&Change"));
    QVERIFY(qobject_cast<QLabel*>(page->GetDlgItem(IDC_DESCRIPTION))
                ->text()
                .startsWith(QStringLiteral("Press the 'Change' button")));

    // Navy screen inside a 2 pixel margin, the frame in orange over it; the
    // control's own border stays, also where the frame reaches past it.
    const QImage shot = miniature->grab().toImage();
    const QPoint origin = miniature->contentsRect().topLeft();
    auto at = [&](int x, int y) { return shot.pixelColor(origin + QPoint(x, y)); };
    const CRect& r = page->GetMiniature();
    const QColor navy(0, 0, 128);
    const QColor orange(255, 128, 0);
    // (3, 3) lies on the screen area in both rows, where the frame starts further in.
    QCOMPARE(at(3, 3), navy);
    QCOMPARE(at(r.left - 1, r.top - 1), navy);
    QCOMPARE(at(r.left + 1, r.top + 1), orange);
    // The frame's right and bottom are exclusive, and in the second row they pass the contents
    // rectangle, so the last pixel checked is clipped to the control.
    const int right = qMin(r.right, client.width()) - 1;
    const int bottom = qMin(r.bottom, client.height()) - 1;
    QCOMPARE(at(right, bottom), orange);
    // (0, 0) of the grab is outside the contents origin, on the control's own border, and must not
    // be painted navy.
    QVERIFY(shot.pixelColor(0, 0) != navy);
    const QPoint corner(shot.width() - 1, shot.height() - 1);
    QVERIFY(shot.pixelColor(corner) != orange);
    QVERIFY(shot.pixelColor(corner) != navy);
}

void TestPositionPage::RunChange(const std::function<void(CFramePlacementDlg&)>& drive)
{
    // Shown first, since the checks afterwards expect the sheet to be minimized while the dialog
    // is open and visible after it closes.
    m_sheet->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
    CPositionPage* page = Page();
    page->Create();
    bool driven = false;
    bool minimized = false;
    // The Change button runs the dialog modally, so the test gets control only through this timer,
    // which fires inside the dialog's own event loop.
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] {
        // Polls every 10 ms until the active modal widget is the placement dialog, then stops the
        // timer so drive runs once.
        if (auto* dlg = qobject_cast<CFramePlacementDlg*>(QApplication::activeModalWidget())) {
            timer.stop();
            driven = true;
            // The sheet's state is taken while the dialog is open and checked only after click()
            // returns.
            minimized = m_sheet->isMinimized();
            drive(*dlg);
            // A failed check inside `drive` must not leave the window waiting.
            if (dlg->isVisible())
                dlg->reject();
        }
    });
    timer.start(10);
    // This returns only after the dialog closes, either by drive or by the reject above.
    qobject_cast<QPushButton*>(page->GetDlgItem(IDC_CHANGE))->click();
    // Fails if the placement dialog never became the active modal widget.
    QVERIFY(driven);
    // The wizard steps aside while the frame is placed, and comes back.
    QVERIFY(minimized);
    QVERIFY(!m_sheet->isMinimized());
    QVERIFY(m_sheet->isVisible());
}

void TestPositionPage::changeFlow_data()
{
    QTest::addColumn<QString>("close"); // "ok", "cancel" or "close box"
    QTest::addColumn<bool>("stored");
    QTest::newRow("ok") << "ok" << true;
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("close box") << "close box" << false;
}

void TestPositionPage::changeFlow()
{
    QFETCH(QString, close);
    QFETCH(bool, stored);
    CPhotoDoc& doc = m_sheet->GetPhotoDoc();
    // A corner other than auto in the document shows that the dialog still opens on auto, and that
    // cancelling leaves this value.
    doc.SetPinCorner(ID_PIN_CENTER);
    const CRect before = doc.GetFrameRect();
    const CRect placed{700, 500, 1000, 700};
    // A fresh dialog's size is the template size that each opening must show, whatever the
    // previous opening left.
    const QSize templateSize = CFramePlacementDlg(m_help, m_messages, m_screen).size();

    // Two openings, so the second shows the dialog starting over after the first stored or
    // discarded a placement.
    for (int opening = 0; opening < 2; ++opening) {
        RunChange([&](CFramePlacementDlg& dlg) {
            // Every opening starts from the template at the centre with
            // "Auto Determine", whatever the document or the last opening held.
            QCOMPARE(dlg.GetPinCommand(), ID_PIN_AUTO);
            QVERIFY(dlg.GetCommand(ID_PIN_AUTO)->isChecked());
            QVERIFY(IsCentred(dlg, m_screen));
            QCOMPARE(dlg.size(), templateSize);
            PlaceOuter(dlg, placed);
            QTRY_COMPARE(Outer(dlg), placed);
            if (close == QLatin1String("ok"))
                dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
            else if (close == QLatin1String("cancel"))
                dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
            else
                dlg.close();
        });
        // A failed check inside drive or RunChange only returns from that function, so the test
        // stops here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(doc.GetFrameRect(), stored ? placed : before);
        // On OK, the auto corner resolves from the placed window's centre (850, 600), below and to
        // the right of the screen's centre, to bottom right; otherwise the document keeps
        // ID_PIN_CENTER.
        QCOMPARE(doc.GetPinCorner(), stored ? ID_PIN_BOTTOM_RIGHT : ID_PIN_CENTER);
        const QSize client =
            qobject_cast<QFrame*>(Page()->GetDlgItem(IDC_SWATCH))->contentsRect().size();
        QCOMPARE(Page()->GetMiniature(),
                 ComputeMiniature(stored ? placed : before, kScreen, client));
    }
}

QTEST_MAIN(TestPositionPage)
#include "tst_positionpage.moc"
