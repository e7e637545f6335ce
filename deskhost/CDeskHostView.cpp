#include "deskhost/CDeskHostView.h"

#include "deskhost/CDeskHostPage.h"
#include "deskhost/CStateFileWatcher.h"
#include "deskhost/DeskHostLog.h"
#include "platform/activedesktop/CAutostartEntry.h"
#include "platform/screen/DevicePixels.h"
#include "platform/web/CResSchemeHandler.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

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

} // namespace

CDeskHostView::CDeskHostView(QWebEngineProfile* profile, const QString& statePath,
                             const QString& autostartPath, const QString& hostProgram,
                             QWidget* parent)
    : QWidget(parent), m_profile(profile), m_statePath(statePath), m_autostartPath(autostartPath),
      m_hostProgram(hostProgram), m_layout(new QVBoxLayout(this)),
      m_watcher(new CStateFileWatcher(statePath, this))
{
    // The slide-show page takes its script from the resource library.
    CResSchemeHandler::InstallOn(profile);
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(m_watcher, &CStateFileWatcher::Changed, this, &CDeskHostView::Refresh);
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
        MakeView()->load(QUrl::fromLocalFile(page));
    }
    emit Refreshed();
}

bool CDeskHostView::SetActiveDesktop(bool on)
{
    CActiveDesktopState state = CActiveDesktopState::Load(m_statePath);
    state.bActiveDesktop = on;
    if (state.Save(m_statePath))
        return true;
    qCWarning(lcDeskHost).noquote() << "Cannot save the Active Desktop state" << m_statePath;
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
    m_layout->addWidget(m_view);
    ApplyScale();
    connect(page, &QWebEnginePage::loadingChanged, this, &CDeskHostView::OnLoadingChanged);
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
}

void CDeskHostView::ShowDesktopBackground()
{
    // Out of the way, so the desktop's own background shows; the page and
    // its render process go with it, and only the watch on the state stays
    // to bring them back.
    if (isWindow())
        hide();
    m_bLoaded = false;
    m_shownPage.clear();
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
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        m_bLoaded = true;
        if (isWindow())
            show();
        emit PageLoaded(true);
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        qCWarning(lcDeskHost).noquote()
            << "The wallpaper page" << m_shownPage << "did not load:" << info.errorString();
        ShowDesktopBackground();
        emit PageLoaded(false);
    }
}

void CDeskHostView::OnContextMenuRequested(const QPoint& pos)
{
    const QPoint global = m_view->mapToGlobal(pos);
    const double zoom = m_view->zoomFactor() > 0 ? m_view->zoomFactor() : 1.0;
    const QString script =
        QString::fromLatin1(kHitFrameScript).arg(pos.x() / zoom).arg(pos.y() / zoom);
    QPointer<CDeskHostView> self(this);
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [self, global](const QVariant& answer) {
                                      if (!self)
                                          return;
                                      const bool inFrame = answer.toBool();
                                      if (!inFrame)
                                          self->PopUpMenu(global);
                                      emit self->ContextMenuDecided(inFrame);
                                  });
}

void CDeskHostView::PopUpMenu(const QPoint& globalPos)
{
    QMenu* menu = CreateDesktopMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}
