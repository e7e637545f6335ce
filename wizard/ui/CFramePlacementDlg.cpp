#include "wizard/ui/CFramePlacementDlg.h"

#include "common/DialogUnits.h"
#include "platform/help/HelpRequest.h"
#include "platform/layershell/LayerShell.h"
#include "platform/screen/DevicePixels.h"
#include "platform/screen/IScreenSize.h"
#include "wizard/resources/ResourceIds.h"
#include "wizard/ui/FrameDrag.h"
#include "wizard/ui/FrameGeometry.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {
CRect ToCRect(const QRect& rect)
{
    return CRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

struct PinCommand
{
    qint32 id;
    const char* text;
};
// The overlay's dimming over the desktop, and how near an edge of the
// rectangle a press grabs that edge, in logical pixels.
const QColor kDim(0, 0, 0, 160);
constexpr int kGripBorder = 8;

Qt::CursorShape GripCursor(unsigned grip)
{
    switch (grip) {
    case GripLeft | GripTop:
    case GripRight | GripBottom:
        return Qt::SizeFDiagCursor;
    case GripRight | GripTop:
    case GripLeft | GripBottom:
        return Qt::SizeBDiagCursor;
    case GripLeft:
    case GripRight:
        return Qt::SizeHorCursor;
    case GripTop:
    case GripBottom:
        return Qt::SizeVerCursor;
    case GripMove:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

constexpr PinCommand kPinCommands[] = {
    {ID_PIN_AUTO, "Auto Determine"},     {ID_PIN_TOP_LEFT, "Top Left"},
    {ID_PIN_TOP_RIGHT, "Top Right"},     {ID_PIN_BOTTOM_RIGHT, "Bottom Right"},
    {ID_PIN_BOTTOM_LEFT, "Bottom Left"}, {ID_PIN_CENTER, "Center"},
};
} // namespace

CFramePlacementDlg::CFramePlacementDlg(IHelpViewer& help, IMessageBox& messages,
                                       const IScreenSize& screen, QScreen* overlayOn)
    : m_help(help), m_messages(messages), m_screen(screen)
{
    setObjectName(QString::number(IDD_FRAME_PLACEMENT));
    setWindowTitle(QStringLiteral("Size and Position"));
    // A plain top-level window rather than a dialog: window managers hide a
    // dialog together with the minimized window of its group, and this one
    // must stay on the desktop while the wizard is minimized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The window's content lies in the orange rectangle on the overlay.
    QWidget* body = this;
    if (overlayOn != nullptr) {
        m_frame = new QWidget(this);
        m_frame->setObjectName(QStringLiteral("frame"));
        body = m_frame;
    }
    m_menuBar = new QMenuBar(body);
    // The menu keeps the desktop's colours; only the window itself is orange.
    // On the overlay the window paints them behind it, as it does the
    // rectangle: see paintEvent().
    m_menuBar->setAutoFillBackground(overlayOn == nullptr);
    BuildMenu(m_menuBar);

    auto* ok = new QPushButton(QStringLiteral("OK"), body);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), body);
    cancel->setObjectName(QStringLiteral("2"));
    m_text = new QLabel(QStringLiteral("Pretend this screen is a picture frame for your photos. "
                                       "Move and size it to where you want your photos "
                                       "displayed. For best performance, keep the size medium "
                                       "to small."),
                        body);
    m_text->setObjectName(QString::number(IDC_FRAME_TEXT));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(ok, &QPushButton::clicked, this, &CFramePlacementDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const QSize unit = DluToPixels(font(), 4, 4);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(body);
    layout->setMenuBar(m_menuBar);
    layout->setContentsMargins(unit.width() * 2, unit.height() * 2, unit.width() * 2,
                               unit.height() * 2);
    layout->setSpacing(unit.width() * 2);
    layout->addLayout(buttons);
    layout->addWidget(m_text, 1);

    // The window may be sized down to nothing useful; the user decides.
    setMinimumSize(1, 1);
    const QSize size = DluToPixels(font(), 216, 137);
    resize(size.width(), size.height() + m_menuBar->sizeHint().height());
    if (overlayOn != nullptr)
        MakeOverlay(overlayOn);

    m_pullBack.setSingleShot(true);
    m_pullBack.setInterval(100);
    connect(&m_pullBack, &QTimer::timeout, this, &CFramePlacementDlg::KeepOnScreen);

    m_cyScreen = screen.GetScreenSize().height();
    m_cxScreen = screen.GetScreenSize().width();
    m_monitors = screen.GetMonitors();
    OnInitDialog();
}

void CFramePlacementDlg::BuildMenu(QMenuBar* menu)
{
    QMenu* pins = menu->addMenu(QStringLiteral("&Pin Corner"));
    m_pins = new QActionGroup(this);
    m_pins->setExclusive(true);
    for (const PinCommand& command : kPinCommands) {
        QAction* action = pins->addAction(QString::fromLatin1(command.text));
        action->setObjectName(QString::number(command.id));
        action->setData(command.id);
        action->setCheckable(true);
        m_pins->addAction(action);
    }
    connect(m_pins, &QActionGroup::triggered, this, &CFramePlacementDlg::OnPinCorner);

    QMenu* help = menu->addMenu(QStringLiteral("&Help"));
    auto addHelp = [&](int id, const QString& text, HelpCommand command, quint32 topic) {
        QAction* action = help->addAction(text);
        action->setObjectName(QString::number(id));
        connect(action, &QAction::triggered, this,
                [this, command, topic] { RequestHelp(m_help, m_messages, command, topic); });
    };
    addHelp(ID_HELP_FINDER, QStringLiteral("&Contents"), HelpCommand::Contents, 0);
    addHelp(ID_HELP_INDEX, QStringLiteral("&Index..."), HelpCommand::Index, 0);
    addHelp(ID_HELP_PIN_CORNER, QStringLiteral("&What's a Pin Corner?"), HelpCommand::Context,
            ID_HELP_PIN_CORNER);
}

void CFramePlacementDlg::OnInitDialog()
{
    // Every opening starts from "Auto Determine", whatever the document holds.
    m_nPin = ID_PIN_AUTO;
    GetCommand(ID_PIN_AUTO)->setChecked(true);

    QFont serif = m_text->font();
    serif.setFamilies({QStringLiteral("serif")});
    serif.setStyleHint(QFont::Serif);
    serif.setBold(true);
    serif.setItalic(true);
    m_text->setFont(serif);

    // Centred on the work area, as a dialog whose owner is minimized opens.
    // The window manager's frame is not known before the window is shown,
    // so the client area is centred.
    const QRect area = m_screen.GetWorkArea();
    if (area.isValid() && m_frame == nullptr)
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height()) / 2);
}

QAction* CFramePlacementDlg::GetCommand(int id) const
{
    return findChild<QAction*>(QString::number(id));
}

std::optional<CFramePlacement> CFramePlacementDlg::DoModal()
{
    m_placement.reset();
    exec();
    return m_placement;
}

void CFramePlacementDlg::OnPinCorner(QAction* command)
{
    m_nPin = command->data().toInt();
    command->setChecked(true);
}

// The frame is kept in device pixels, so that it names the same place on the
// screen for the desktop host whatever scale either program runs at.
CRect CFramePlacementDlg::DeviceRect(const QRect& logical) const
{
    const QScreen* where = screen();
    const QPoint origin = where ? where->geometry().topLeft() : QPoint();
    return ToCRect(LogicalToDevice(logical, origin, devicePixelRatioF()));
}

void CFramePlacementDlg::OnOK()
{
    CFramePlacement placement;
    placement.rcWindow = m_frame ? DesktopFrame() : DeviceRect(frameGeometry());
    placement.nPin = ResolvePinCorner(m_nPin, placement.rcWindow, QSize(m_cxScreen, m_cyScreen));
    m_placement = placement;
    accept();
}

void CFramePlacementDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The wizard is minimized; this window is what the user works with now.
    raise();
    activateWindow();
    if (m_frame)
        setFocus();
}

void CFramePlacementDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_frame == nullptr) {
        painter.fillRect(rect(), m_brush);
        return;
    }
    // The desktop shows through the dimming; a client cannot picture it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), kDim);
    // The rectangle and the menu bar's background are painted here rather
    // than by themselves: a repaint of the overlay then always takes them
    // in. Qt's Wayland buffers start empty when the output's scale changes,
    // and a repaint after the overlay moved to an output of another scale
    // left out an opaque child's area, the menu bar an empty strip.
    painter.fillRect(m_frame->geometry(), m_brush);
    painter.fillRect(QRect(m_menuBar->mapTo(this, QPoint()), m_menuBar->size()),
                     m_menuBar->palette().brush(m_menuBar->backgroundRole()));
}

// X11 reports a move after the window manager has made it, so instead of
// adjusting each step of a drag before it happens, a move that took the
// window past an edge moves it straight back inside. A change of position
// that comes with a change of size is a sizing at the top or left border,
// which may reach past the screen.
void CFramePlacementDlg::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    if (m_frame)
        return;
    const QRect outer = frameGeometry();
    const bool bDrag = !m_rcLast.isValid() || outer.size() == m_rcLast.size();
    m_rcLast = outer;
    if (bDrag)
        KeepOnScreen();
    else
        m_pullBack.stop();
}

void CFramePlacementDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_frame) {
        // The compositor sizes the overlay to its output: the rectangle stays on it.
        m_rcFrame = ConstrainMove(m_rcFrame, OutputSize());
        PlaceFrame();
        return;
    }
    // A sizing may reach past the screen: no pull-back of an earlier drag
    // undoes it.
    m_pullBack.stop();
    // A sizing at the bottom or right border keeps the position; remember the
    // new size so that the next drag is known as one.
    const QRect outer = frameGeometry();
    if (outer.topLeft() == m_rcLast.topLeft())
        m_rcLast = outer;
}

void CFramePlacementDlg::KeepOnScreen()
{
    const CRect outer = DeviceRect(frameGeometry());
    const CRect kept = ConstrainMoveToMonitors(outer, QSize(m_cxScreen, m_cyScreen), m_monitors);
    QWindow* window = windowHandle();
    if (kept == outer || window == nullptr || !isVisible()) {
        m_pullBack.stop();
        return;
    }
    const QScreen* where = screen();
    const QPoint origin = where ? where->geometry().topLeft() : QPoint();
    const QRect logical = DeviceToLogical(QRect(kept.left, kept.top, kept.Width(), kept.Height()),
                                          origin, devicePixelRatioF());
    // Some window managers refuse a client's move while they drag its window
    // and leave it past the edge when the drag ends. The request goes to the
    // window system without updating the widget's own idea of its place, so
    // that this stays what the window manager last reported, and it is made
    // again until a reported place is inside.
    window->setFramePosition(logical.topLeft());
    m_pullBack.start();
}

void CFramePlacementDlg::MakeOverlay(QScreen* output)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The keys move the rectangle: the buttons leave them to the overlay,
    // which still takes Enter for OK and Esc for Cancel.
    setFocusPolicy(Qt::StrongFocus);
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setFocusPolicy(Qt::NoFocus);
    m_frame->setMouseTracking(true);
    m_frame->installEventFilter(this);

    // The layer-shell plugin reads the layer and keyboard when the window is
    // first shown; without the plugin the overlay is a full-screen window.
    winId();
    windowHandle()->setProperty(kLayerProperty, QLatin1String(kOverlayLayer));
    windowHandle()->setProperty(kKeyboardProperty, QLatin1String(kKeyboardExclusive));
    windowHandle()->setScreen(output);
    const QSize window = size();
    setGeometry(output->geometry());
    setWindowState(Qt::WindowFullScreen);

    // The rectangle opens as large as the window would, centred on the output.
    const QSize whole = OutputSize();
    const QSize device =
        LogicalToDevice(QRect(QPoint(), window), QPoint(), devicePixelRatioF()).size();
    const QPoint topLeft((whole.width() - device.width()) / 2,
                         (whole.height() - device.height()) / 2);
    m_rcFrame = ConstrainMove(CRect{topLeft.x(), topLeft.y(), topLeft.x() + device.width(),
                                    topLeft.y() + device.height()},
                              whole);
    PlaceFrame();
}

QSize CFramePlacementDlg::OutputSize() const
{
    return LogicalToDevice(rect(), QPoint(), devicePixelRatioF()).size();
}

void CFramePlacementDlg::PlaceFrame()
{
    const QRect device(m_rcFrame.left, m_rcFrame.top, m_rcFrame.Width(), m_rcFrame.Height());
    m_frame->setGeometry(DeviceToLogical(device, QPoint(), devicePixelRatioF()));
}

// The rectangle in the desktop's device pixels, from its place on this
// output and where the output lies among all of them.
CRect CFramePlacementDlg::DesktopFrame() const
{
    QVector<OutputOrigin> outputs;
    int index = -1;
    const QScreen* output = windowHandle() ? windowHandle()->screen() : screen();
    for (const QScreen* each : QGuiApplication::screens()) {
        if (each == output)
            index = int(outputs.size());
        outputs.append({each->geometry().topLeft(), each->devicePixelRatio()});
    }
    return OutputFrameToDesktop(m_rcFrame, outputs, index);
}

bool CFramePlacementDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return OnFramePointer(static_cast<QMouseEvent*>(event));
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool CFramePlacementDlg::OnFramePointer(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    const QPoint at = m_frame->mapTo(this, local);
    if (event->type() == QEvent::MouseButtonPress && event->button() == Qt::LeftButton) {
        m_nGrip = FrameGripAt(local, m_frame->size(), kGripBorder);
        m_rcGrabbed = m_rcFrame;
        m_ptPress = at;
        return m_nGrip != GripNone;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool bHeld = m_nGrip != GripNone;
        m_nGrip = GripNone;
        return bHeld;
    }
    if (m_nGrip == GripNone) {
        m_frame->setCursor(GripCursor(FrameGripAt(local, m_frame->size(), kGripBorder)));
        return false;
    }
    m_rcFrame = DragFrame(m_rcGrabbed, m_nGrip, at - m_ptPress, devicePixelRatioF(), OutputSize());
    PlaceFrame();
    return true;
}

void CFramePlacementDlg::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool bArrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (m_frame == nullptr || !bArrow) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        MoveToNeighbour(key);
        return;
    }
    m_rcFrame = StepFrame(m_rcFrame, key, event->modifiers().testFlag(Qt::ShiftModifier),
                          devicePixelRatioF(), OutputSize());
    PlaceFrame();
}

// A layer surface stays on the output it was made for, so the overlay is
// shown anew on the other output. Its window is hidden below the widget:
// hiding the dialog itself would end its modal run.
void CFramePlacementDlg::MoveToNeighbour(int key)
{
    QWindow* window = windowHandle();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVector<QRect> outputs;
    for (const QScreen* each : screens)
        outputs.append(each->geometry());
    const int to = NeighbourOutput(outputs, int(screens.indexOf(window->screen())), key);
    if (to < 0)
        return;
    QScreen* output = screens[to];
    const double ratio = output->devicePixelRatio();
    const QSize whole =
        LogicalToDevice(QRect(QPoint(), output->geometry().size()), QPoint(), ratio).size();
    m_rcFrame = FrameOnOtherOutput(m_rcFrame, devicePixelRatioF(), ratio, whole);
    m_nGrip = GripNone;
    window->setVisible(false);
    window->setScreen(output);
    // The hidden widget passes a new geometry on to its window only when
    // shown, and then takes the window's old one: both are set.
    window->setGeometry(output->geometry());
    setGeometry(output->geometry());
    setWindowState(Qt::WindowFullScreen);
    PlaceFrame();
    window->setVisible(true);
}
