#include "deskhost/CDeskHostShaper.h"

#include "deskhost/CDeskHostView.h"
#include "deskhost/CRootWatcher.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/DesktopLayer.h"
#include "deskhost/DesktopParts.h"
#include "deskhost/FrameCover.h"
#include "deskhost/X11Stacking.h"
#include "platform/desktopwallpaper/IDesktopProgramFinder.h"

#include <QGuiApplication>
#include <QScreen>

CDeskHostShaper::CDeskHostShaper(ViewMaker makeView, const IDesktopProgramFinder& finder,
                                 EShapeSetting setting, bool onDesktopLayer, QObject* parent)
    : QObject(parent), m_makeView(std::move(makeView)), m_finder(finder), m_setting(setting),
      m_bOnDesktopLayer(onDesktopLayer)
{}

CDeskHostShaper::~CDeskHostShaper() = default;

void CDeskHostShaper::Start()
{
    if (m_bOnDesktopLayer) {
        m_root = new CRootWatcher(this);
        if (m_root->Start()) {
            connect(m_root, &CRootWatcher::ClientsChanged, this, &CDeskHostShaper::ChooseShape);
            connect(m_root, &CRootWatcher::StackChanged, this, &CDeskHostShaper::CheckCover);
        }
    }
    // The frame's page is laid out over the whole desktop: a desktop of
    // another size lays it out anew, and the frame may have moved with it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::virtualGeometryChanged, this, [this] {
            if (m_view != nullptr && m_shape == EHostShape::FrameOnly)
                MakeView();
        });
    ChooseShape();
}

void CDeskHostShaper::ChooseShape()
{
    // Off the desktop layer no desktop program is asked about: the view is
    // a test's window.
    const HostShapeChoice choice =
        m_bOnDesktopLayer ? ChooseHostShape(m_setting, m_finder.Find())
                          : HostShapeChoice{EHostShape::WholeDesktop,
                                            QStringLiteral("the host is not on the desktop layer")};
    if (m_view != nullptr && choice.shape == m_shape)
        return;
    m_shape = choice.shape;
    qCInfo(lcDeskHost).noquote() << "The desktop host shows the" << HostShapeName(m_shape)
                                 << "shape:" << choice.why;
    MakeView();
}

void CDeskHostShaper::MakeView()
{
    // A window manager reads a window's type only when it maps it: a new
    // shape is a new window. The old one goes first, taking its page along.
    m_view.reset();
    m_view = m_makeView();
    CDeskHostView& view = *m_view;
    const bool frameOnly = m_shape == EHostShape::FrameOnly;
    if (frameOnly) {
        // A desktop widget: the user's typing stays with the window they work in.
        view.setWindowFlags(view.windowFlags() | Qt::WindowDoesNotAcceptFocus);
        QSize desktop = DesktopDeviceSize();
        if (desktop.isEmpty() && QGuiApplication::primaryScreen() != nullptr)
            desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
        view.ShowFrameOnly(desktop);
        connect(&view, &CDeskHostView::FrameFound, this, [&view](const QRect& frame) {
            const double ratio = view.devicePixelRatioF();
            view.setGeometry(
                QRectF(QPointF(frame.topLeft()) / ratio, QSizeF(frame.size()) / ratio).toRect());
            PlaceOverFrame(&view, frame);
        });
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        view.setGeometry(screen->virtualGeometry());
        connect(screen, &QScreen::virtualGeometryChanged, &view, [&view](const QRect& area) {
            view.setGeometry(area);
            CoverScreen(&view);
        });
    }
    // Whether the new page's frame is seen is known once it is found.
    connect(&view, &CDeskHostView::FrameFound, this, &CDeskHostShaper::CheckCover,
            Qt::QueuedConnection);
    // The view shows itself once its page has loaded, on the desktop layer
    // from its first map: a window manager decides how to treat a window
    // when it maps it.
    if (m_bOnDesktopLayer)
        KeepOnDesktopLayer(&view, m_shape);
    view.Refresh();
}

void CDeskHostShaper::CheckCover()
{
    if (m_view == nullptr || m_root == nullptr || !m_view->IsShowingPage() ||
        m_view->Frame().isNull() || !m_view->testAttribute(Qt::WA_WState_Created))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr)
        return;
    const X11Stack stack = ReadStackAbove(x11->connection(), quint32(m_view->winId()));
    std::vector<OutputPlace> outputs;
    for (QScreen* screen : QGuiApplication::screens())
        outputs.push_back({screen->geometry(), screen->devicePixelRatio()});
    QSize desktop;
    const std::vector<QRect> monitors = DesktopParts(outputs, &desktop);
    m_view->SetPaused(
        IsFrameCovered(m_view->Frame(), stack.above, stack.currentWorkspace, monitors));
}
