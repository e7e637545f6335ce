#include "deskhost/CDeskHostFrameSurface.h"

#include "deskhost/CDeskHostView.h"
#include "deskhost/CWaylandFramePause.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/FrameSurfacePlace.h"
#include "platform/layershell/LayerShell.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <QWindow>

namespace {

std::vector<OutputPlace> PresentOutputs()
{
    std::vector<OutputPlace> outputs;
    for (QScreen* screen : QGuiApplication::screens())
        outputs.push_back({screen->geometry(), screen->devicePixelRatio()});
    return outputs;
}

} // namespace

CDeskHostFrameSurface::CDeskHostFrameSurface(ViewMaker makeView, QObject* parent)
    : QObject(parent), m_makeView(std::move(makeView)),
      m_pause(std::make_unique<CWaylandFramePause>())
{}

CDeskHostFrameSurface::~CDeskHostFrameSurface()
{
    if (m_view != nullptr)
        m_pause->Forget(m_view.get());
}

void CDeskHostFrameSurface::Start()
{
    // Queued: a screen that goes is still being taken down when it is told.
    const auto remake = [this] { MakeView(); };
    connect(
        qGuiApp, &QGuiApplication::screenAdded, this,
        [this, remake](QScreen* screen) {
            connect(screen, &QScreen::geometryChanged, this, remake, Qt::QueuedConnection);
            remake();
        },
        Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, remake, Qt::QueuedConnection);
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, remake, Qt::QueuedConnection);
    MakeView();
}

void CDeskHostFrameSurface::MakeView()
{
    if (m_view != nullptr)
        m_pause->Forget(m_view.get());
    m_view.reset();
    QSize desktop;
    DesktopParts(PresentOutputs(), &desktop);
    if (desktop.isEmpty())
        return;
    m_view = m_makeView();
    CDeskHostView& view = *m_view;
    view.setAttribute(Qt::WA_ShowWithoutActivating);
    view.winId();
    QWindow* window = view.windowHandle();
    window->setProperty(kLayerProperty, QString::fromLatin1(kBottomLayer));
    window->setProperty(kAnchorsProperty, QStringList{QString::fromLatin1(kAnchorTop),
                                                      QString::fromLatin1(kAnchorLeft)});
    view.ShowFrameOnly(desktop);
    // The window takes the frame's place before the view shows it.
    connect(&view, &CDeskHostView::FrameFound, this, &CDeskHostFrameSurface::PlaceOverFrame);
    m_pause->Follow(&view, QRect(QPoint(), desktop));
    view.Refresh();
}

void CDeskHostFrameSurface::PlaceOverFrame(const QRect& frame)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    FrameSurfacePlace place = PlaceFrameSurface(frame, PresentOutputs());
    if (place.output < 0 || place.output >= screens.size()) {
        // The view shows itself once its frame is found, and a surface
        // anchored to two edges needs a size: the frame goes to the first
        // output's corner rather than nowhere.
        qCWarning(lcDeskHost).noquote() << "The picture frame" << frame
                                        << "is on no output: it shows at the first one's corner";
        const double ratio = screens.first()->devicePixelRatio();
        place = {0, QMargins(), QSize(qCeil(frame.width() / ratio), qCeil(frame.height() / ratio))};
    }
    QScreen* screen = screens[place.output];
    QWindow* window = m_view->windowHandle();
    // The plugin reads the place when the surface is made, at the window's
    // show: a window shown elsewhere already is made anew.
    if (m_view->isVisible() &&
        (window->screen() != screen ||
         window->property(kMarginsProperty).value<QMargins>() != place.margins ||
         window->property(kSizeProperty).toSize() != place.size))
        m_view->hide();
    window->setProperty(kMarginsProperty, QVariant::fromValue(place.margins));
    window->setProperty(kSizeProperty, place.size);
    window->setScreen(screen);
    // Where the surface will be: Qt moves a top-level window to the screen
    // its geometry is on, and its scale with it.
    m_view->setGeometry(
        QRect(screen->geometry().topLeft() + QPoint(place.margins.left(), place.margins.top()),
              place.size));
    qCInfo(lcDeskHost).noquote() << QStringLiteral(
                                        "The picture frame shows on the output %1 at %2,%3 "
                                        "(%4 x %5 logical pixels)")
                                        .arg(screen->name())
                                        .arg(place.margins.left())
                                        .arg(place.margins.top())
                                        .arg(place.size.width())
                                        .arg(place.size.height());
}
