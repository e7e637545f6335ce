#include "deskhost/CDeskHostView.h"

#include "deskhost/CDeskHostPage.h"
#include "deskhost/CStateFileWatcher.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/SlideShowSwitch.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/screen/DevicePixels.h"
#include "platform/web/CResSchemeHandler.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <iterator>
#include <memory>

namespace {

// What the window shows until the page has painted its own background.
const QColor kUnpaintedColor(0x20, 0x20, 0x24);

// True when the point (CSS pixels of the desktop page) is over a frame:
// the picture frame shows photos, and a right click there is the photo's.
const char kHitFrameScript[] =
    "(function (x, y) {"
    "  for (var e = document.elementFromPoint(x, y); e; e = e.parentElement)"
    "    if (e.tagName == 'IFRAME' || e.tagName == 'FRAME') return true;"
    "  return false;"
    "})(%1, %2)";

// The picture frames' border box in desktop pixels, all of them together:
// the browser's own layout of the page as written (sizes without units, the
// default border, a frame the user added), which no reading of the page's
// text would match. Null when the page has no frame.
const char kFrameRectScript[] =
    "(function () {"
    "  var left = Infinity, top = Infinity, right = -Infinity, bottom = -Infinity;"
    "  var frames = document.querySelectorAll('iframe, frame');"
    "  for (var i = 0; i < frames.length; ++i) {"
    "    var r = frames[i].getBoundingClientRect();"
    "    if (r.width <= 0 || r.height <= 0) continue;"
    "    left = Math.min(left, r.left + window.pageXOffset);"
    "    top = Math.min(top, r.top + window.pageYOffset);"
    "    right = Math.max(right, r.right + window.pageXOffset);"
    "    bottom = Math.max(bottom, r.bottom + window.pageYOffset);"
    "  }"
    "  if (!(right > left)) return null;"
    "  return [Math.floor(left), Math.floor(top), Math.ceil(right), Math.ceil(bottom)];"
    "})()";

// How long a right click waits for the page to place it. A page busy in its
// script, or whose renderer has ended, never answers; the menu must not wait
// on the page, so without an answer the click counts as outside the picture
// frame, and an answer that comes later is dropped.
constexpr int kHitFrameAnswerMs = 600;

// How long a page may take to load before the host shows it as far as it
// has loaded, as a browser does: an image or frame that never finishes (a
// script looping in the body, a file that is never written) would otherwise
// keep the whole desktop from showing.
constexpr int kLoadLimitMs = 5000;

// A renderer that ends (a crash, or a script that ran out of its heap) leaves
// an empty window: the host loads the page again, after these delays for the
// first deaths in a row.
constexpr int kRendererReloadDelaysMs[] = {1000, 5000};
static_assert(CDeskHostView::kRendererDeathsToGiveUp == int(std::size(kRendererReloadDelaysMs)) + 1,
              "a delay for each death but the last");

// A page that has run this long since it loaded has recovered: its next
// death starts a new row.
constexpr qint64 kRendererRecoveredMs = 10 * 60 * 1000;

} // namespace

CDeskHostView::CDeskHostView(QWebEngineProfile* profile, const QString& statePath,
                             const QString& autostartPath, const QString& hostProgram,
                             QWidget* parent)
    : QWidget(parent), m_profile(profile), m_statePath(statePath), m_autostartPath(autostartPath),
      m_hostProgram(hostProgram), m_layout(new QVBoxLayout(this)),
      m_watcher(new CStateFileWatcher(statePath, this)), m_loadLimit(new QTimer(this)),
      m_reload(new QTimer(this))
{
    // The slide-show page takes its script from the resource library.
    CResSchemeHandler::InstallOn(profile);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_loadLimit->setSingleShot(true);
    m_loadLimit->setInterval(kLoadLimitMs);
    m_reload->setSingleShot(true);
    connect(m_watcher, &CStateFileWatcher::Changed, this, &CDeskHostView::Refresh);
    connect(m_loadLimit, &QTimer::timeout, this, &CDeskHostView::OnLoadLimit);
    connect(m_reload, &QTimer::timeout, this, &CDeskHostView::LoadShownPage);
}

CDeskHostView::~CDeskHostView() = default;

void CDeskHostView::Refresh()
{
    m_state = CActiveDesktopState::Load(m_statePath);
    if (m_state.bActiveDesktop && !m_autostartPath.isEmpty() && !m_hostProgram.isEmpty() &&
        !CAutostartEntry::Write(m_autostartPath, m_hostProgram))
        qCWarning(lcDeskHost).noquote() << "Cannot write the login entry" << m_autostartPath;
    const QString page = m_state.strWallpaper;
    if (!m_state.bActiveDesktop || page.isEmpty() || !QFileInfo(page).isFile()) {
        if (m_state.bActiveDesktop)
            qCWarning(lcDeskHost).noquote()
                << "The wallpaper page" << page << "is not a file: the desktop shows its own";
        ShowDesktopBackground();
    } else {
        // The window stays as it is until the page has loaded: an old page
        // gives way to the new one without showing the desktop in between.
        m_shownPage = page;
        m_nRendererDeaths = 0;
        LoadShownPage();
    }
    emit Refreshed();
}

bool CDeskHostView::SetActiveDesktop(bool on)
{
    QString error;
    if (SwitchSlideShow(m_statePath, on, &error))
        return true;
    qCWarning(lcDeskHost).noquote() << "Cannot save the Active Desktop state:" << error;
    return false;
}

QMenu* CDeskHostView::CreateDesktopMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QMenu* desktop = menu->addMenu(tr("Active Desktop"));
    QAction* web = desktop->addAction(tr("View As Web Page"));
    web->setObjectName(QStringLiteral("ViewAsWebPage"));
    web->setCheckable(true);
    web->setChecked(m_state.bActiveDesktop);
    connect(web, &QAction::triggered, this, [this](bool checked) { SetActiveDesktop(checked); });
    return menu;
}

bool CDeskHostView::IsShowingPage() const
{
    return m_bLoaded && !m_shownPage.isEmpty();
}

void CDeskHostView::contextMenuEvent(QContextMenuEvent* event)
{
    // Only what the page leaves uncovered gets here; the web view asks
    // through OnContextMenuRequested.
    PopUpMenu(event->globalPos());
}

void CDeskHostView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ScreenChangeInternal)
        ApplyScale();
}

void CDeskHostView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window moved to a screen of another scale while hidden is not told
    // of it; it shows at the scale it has now.
    ApplyScale();
}

QWebEngineView* CDeskHostView::MakeView()
{
    if (m_view != nullptr)
        return m_view;
    m_view = new QWebEngineView(this);
    auto* page = new CDeskHostPage(m_profile, m_view);
    page->setBackgroundColor(kUnpaintedColor);
    // The slide show reads where its frame is in the desktop page; both are
    // local files.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    if (m_rcDesktopPart.isNull())
        m_layout->addWidget(m_view);
    else
        m_view->show();
    ApplyScale();
    connect(page, &QWebEnginePage::loadingChanged, this, &CDeskHostView::OnLoadingChanged);
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &CDeskHostView::OnRendererEnded);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            &CDeskHostView::OnContextMenuRequested);
    return m_view;
}

void CDeskHostView::ApplyScale()
{
    // The generated pages place the picture frame in device pixels; one CSS
    // pixel of the desktop page is one device pixel whatever the scale.
    if (m_view != nullptr)
        m_view->setZoomFactor(PageZoomForScale(devicePixelRatioF()));
    PlaceInDesktop();
}

void CDeskHostView::ShowDesktopPart(const QSize& desktop, const QRect& part)
{
    m_desktopSize = desktop;
    m_rcDesktopPart = part;
    if (m_view != nullptr && m_layout->indexOf(m_view) >= 0) {
        m_layout->removeWidget(m_view);
        m_view->show();
    }
    PlaceInDesktop();
}

void CDeskHostView::ShowFrameOnly(const QSize& desktop)
{
    m_bFrameOnly = true;
    ShowDesktopPart(desktop, QRect(QPoint(), desktop));
}

void CDeskHostView::SetPaused(bool paused)
{
    if (m_view == nullptr || paused == m_bPaused)
        return;
    m_bPaused = paused;
    QWebEnginePage* page = m_view->page();
    // The engine freezes only a page it takes for unseen; frozen, its timers
    // and script stop where they are, and the slide show with them.
    if (paused) {
        page->setVisible(false);
        page->setLifecycleState(QWebEnginePage::LifecycleState::Frozen);
    } else {
        page->setLifecycleState(QWebEnginePage::LifecycleState::Active);
        page->setVisible(true);
    }
    qCInfo(lcDeskHost).noquote()
        << (paused ? "The slide show pauses: nobody can see the picture frame"
                   : "The slide show goes on: the picture frame can be seen again");
}

void CDeskHostView::PlaceInDesktop()
{
    // The page's view is as large as the whole desktop and lies so that the
    // window shows its part; the page itself stays as it was written.
    if (m_view == nullptr || m_rcDesktopPart.isNull())
        return;
    const double ratio = devicePixelRatioF();
    m_view->setGeometry(
        QRectF(-QPointF(m_rcDesktopPart.topLeft()) / ratio, QSizeF(m_desktopSize) / ratio)
            .toRect());
}

void CDeskHostView::ShowDesktopBackground()
{
    // Out of the way, so the desktop's own background shows; the page and
    // its render process go with it, and only the watch on the state stays
    // to bring them back.
    if (isWindow())
        hide();
    m_bLoaded = false;
    m_bPaused = false;
    m_rcFrame = QRect();
    m_shownPage.clear();
    m_loadLimit->stop();
    m_reload->stop();
    if (m_view != nullptr) {
        m_view->disconnect(this);
        m_view->page()->disconnect(this);
        m_view->hide();
        m_view->deleteLater();
        m_view = nullptr;
    }
}

void CDeskHostView::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // Only the outcome of the page last asked for counts; a load that was
    // stopped because a newer one started says nothing.
    if (m_shownPage.isEmpty() || info.url() != QUrl::fromLocalFile(m_shownPage))
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // Counted from the start, not from the request: a first page also
        // waits for the engine to start.
        m_loadLimit->start();
    } else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        m_loadLimit->stop();
        // Shown already when it passed the limit; it has only caught up.
        if (m_bShownBeforeLoaded) {
            m_bShownBeforeLoaded = false;
            return;
        }
        ShowLoadedPage();
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        qCWarning(lcDeskHost).noquote()
            << "The wallpaper page" << m_shownPage << "did not load:" << info.errorString();
        ShowDesktopBackground();
        emit PageLoaded(false);
    }
}

void CDeskHostView::LoadShownPage()
{
    // A frozen page would not load; the new page's frame is found anew.
    SetPaused(false);
    m_rcFrame = QRect();
    m_bShownBeforeLoaded = false;
    m_loadLimit->stop();
    MakeView()->load(QUrl::fromLocalFile(m_shownPage));
}

void CDeskHostView::ShowLoadedPage()
{
    m_bLoaded = true;
    m_loaded.start();
    qCInfo(lcDeskHost).noquote() << "Showing the wallpaper page" << m_shownPage;
    if (!m_bFrameOnly) {
        if (isWindow())
            show();
        emit PageLoaded(true);
        ReadFrame([this](const QRect& frame) { emit FrameFound(frame); });
        return;
    }
    // The window takes the frame's place before it maps: the window manager
    // places a window when it maps it.
    ReadFrame([this](const QRect& frame) {
        if (frame.isNull()) {
            qCWarning(lcDeskHost).noquote()
                << "The wallpaper page" << m_shownPage
                << "has no picture frame: with the frame alone there is nothing to show";
            if (isWindow())
                hide();
            emit PageLoaded(true);
            return;
        }
        ShowDesktopPart(m_desktopSize, frame);
        emit FrameFound(frame);
        if (isWindow())
            show();
        emit PageLoaded(true);
    });
}

void CDeskHostView::ReadFrame(std::function<void(const QRect&)> found)
{
    const QString page = m_shownPage;
    QPointer<CDeskHostView> self(this);
    m_view->page()->runJavaScript(
        QString::fromLatin1(kFrameRectScript), QWebEngineScript::ApplicationWorld,
        [self, page, found = std::move(found)](const QVariant& answer) {
            // An answer about a page that has since given way is dropped.
            if (!self || self->m_shownPage != page)
                return;
            const QVariantList edges = answer.toList();
            if (edges.size() == 4)
                self->m_rcFrame = QRect(QPoint(edges[0].toInt(), edges[1].toInt()),
                                        QPoint(edges[2].toInt() - 1, edges[3].toInt() - 1));
            found(self->m_rcFrame);
        });
}

void CDeskHostView::OnLoadLimit()
{
    qCWarning(lcDeskHost).noquote()
        << "The wallpaper page" << m_shownPage << "has not finished loading after"
        << kLoadLimitMs / 1000 << "s; it shows as far as it has loaded";
    m_bShownBeforeLoaded = true;
    ShowLoadedPage();
}

void CDeskHostView::OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                                    int exitCode)
{
    if (m_shownPage.isEmpty())
        return;
    m_loadLimit->stop();
    if (m_bLoaded && m_loaded.hasExpired(kRendererRecoveredMs))
        m_nRendererDeaths = 0;
    m_bLoaded = false;
    ++m_nRendererDeaths;
    if (m_nRendererDeaths >= kRendererDeathsToGiveUp) {
        qCWarning(lcDeskHost).noquote()
            << "The renderer of the wallpaper page" << m_shownPage << "ended" << m_nRendererDeaths
            << "times in a row; the desktop shows its own background until the Active "
               "Desktop changes";
        ShowDesktopBackground();
        return;
    }
    const int delayMs = kRendererReloadDelaysMs[m_nRendererDeaths - 1];
    qCWarning(lcDeskHost).noquote()
        << "The renderer of the wallpaper page" << m_shownPage
        << QStringLiteral("ended (status %1, exit code %2); loading it again in %3 ms")
               .arg(int(status))
               .arg(exitCode)
               .arg(delayMs);
    m_reload->start(delayMs);
}

void CDeskHostView::OnContextMenuRequested(const QPoint& pos)
{
    const QPoint global = m_view->mapToGlobal(pos);
    // The frame alone is all the host has of the desktop: the desktop
    // program's menu has the rest, so the host's menu is on the frame.
    if (m_bFrameOnly) {
        PopUpMenu(global);
        emit ContextMenuDecided(false);
        return;
    }
    const double zoom = m_view->zoomFactor() > 0 ? m_view->zoomFactor() : 1.0;
    const QString script =
        QString::fromLatin1(kHitFrameScript).arg(pos.x() / zoom).arg(pos.y() / zoom);
    QPointer<CDeskHostView> self(this);
    auto decided = std::make_shared<bool>(false);
    auto decide = [self, global, decided](bool inFrame) {
        if (!self || *decided)
            return;
        *decided = true;
        if (!inFrame)
            self->PopUpMenu(global);
        emit self->ContextMenuDecided(inFrame);
    };
    QTimer::singleShot(kHitFrameAnswerMs, this, [decide] { decide(false); });
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [decide](const QVariant& answer) { decide(answer.toBool()); });
}

void CDeskHostView::PopUpMenu(const QPoint& globalPos)
{
    QMenu* menu = CreateDesktopMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}
