/*
 * Shows the host's web wallpaper in one window that switches between a plain blank widget and a
 * web view. Refresh reloads the state file whenever the watcher reports a change, then either
 * blanks the desktop or loads the chosen page. The web view becomes current only after the load of
 * that very page succeeds. A right click outside any frame pops up a menu whose check item writes
 * the Active Desktop flag to the same state file that Refresh reads.
 */
#include "CDeskHostView.h"

#include "CAutostartEntry.h"
#include "CDeskHostPage.h"
#include "CResSchemeHandler.h"
#include "CStateFileWatcher.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QStackedLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The same colour backs the blank widget and the web page before it paints.
const QColor kBlankColor(0x20, 0x20, 0x24);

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
    : QWidget(parent), m_statePath(statePath), m_autostartPath(autostartPath),
      m_hostProgram(hostProgram), m_stack(new QStackedLayout(this)), m_blank(new QWidget(this)),
      m_view(new QWebEngineView(this)), m_watcher(new CStateFileWatcher(statePath, this))
{
    QPalette palette = m_blank->palette();
    palette.setColor(QPalette::Window, kBlankColor);
    m_blank->setPalette(palette);
    m_blank->setAutoFillBackground(true);

    // The slide-show page takes its script from the resource library.
    CResSchemeHandler::InstallOn(profile);
    auto* page = new CDeskHostPage(profile, m_view);
    page->setBackgroundColor(kBlankColor);
    // The slide show reads where its frame is in the desktop page; both are
    // local files.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);

    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_blank);
    m_stack->addWidget(m_view);
    // The blank widget stays current until a page has loaded, so a page that fails to load never
    // shows.
    m_stack->setCurrentWidget(m_blank);

    connect(page, &QWebEnginePage::loadingChanged, this, &CDeskHostView::OnLoadingChanged);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            &CDeskHostView::OnContextMenuRequested);
    connect(m_watcher, &CStateFileWatcher::Changed, this, &CDeskHostView::Refresh);
}

CDeskHostView::~CDeskHostView() = default;

void CDeskHostView::Refresh()
{
    m_state = CActiveDesktopState::Load(m_statePath);
    // While the web wallpaper is on, the autostart entry is kept current so the host starts again
    // at the next login; Refresh itself never removes it.
    if (m_state.bActiveDesktop && !m_autostartPath.isEmpty() && !m_hostProgram.isEmpty())
        CAutostartEntry::Write(m_autostartPath, m_hostProgram);
    const QString page = m_state.strWallpaper;
    // A cleared flag, an empty path or a path that is not a regular file all blank the desktop
    // instead of trying a load.
    if (!m_state.bActiveDesktop || page.isEmpty() || !QFileInfo(page).isFile()) {
        ShowBlank();
    } else {
        // m_shownPage is set before the load so that OnLoadingChanged can match the outcome to
        // this page.
        m_shownPage = page;
        m_view->load(QUrl::fromLocalFile(page));
    }
    emit Refreshed();
}

bool CDeskHostView::SetActiveDesktop(bool on)
{
    // Reads the file afresh rather than using m_state, so other fields saved since the last
    // Refresh are kept and only the flag is replaced.
    CActiveDesktopState state = CActiveDesktopState::Load(m_statePath);
    state.bActiveDesktop = on;
    return state.Save(m_statePath);
}

QMenu* CDeskHostView::CreateDesktopMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QMenu* desktop = menu->addMenu(tr("Active Desktop"));
    QAction* web = desktop->addAction(tr("View As Web Page"));
    web->setObjectName(QStringLiteral("ViewAsWebPage"));
    web->setCheckable(true);
    // The check mark reflects the state as of the last Refresh.
    web->setChecked(m_state.bActiveDesktop);
    connect(web, &QAction::triggered, this, [this](bool checked) { SetActiveDesktop(checked); });
    return menu;
}

bool CDeskHostView::IsShowingPage() const
{
    // The view must be current and a page path set; ShowBlank clears the path, so a blanked view
    // counts as not showing.
    return m_stack->currentWidget() == m_view && !m_shownPage.isEmpty();
}

void CDeskHostView::contextMenuEvent(QContextMenuEvent* event)
{
    // Only the blank background gets here; the web view asks through
    // OnContextMenuRequested.
    PopUpMenu(event->globalPos());
}

void CDeskHostView::ShowBlank()
{
    m_stack->setCurrentWidget(m_blank);
    // An empty document stops the slide show's script and frees its pictures.
    if (!m_shownPage.isEmpty() || m_view->url() != QUrl(QStringLiteral("about:blank")))
        m_view->setUrl(QUrl(QStringLiteral("about:blank")));
    m_shownPage.clear();
}

void CDeskHostView::OnLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // Only the outcome of the page last asked for counts; a load that was
    // stopped because a newer one started says nothing.
    if (m_shownPage.isEmpty() || info.url() != QUrl::fromLocalFile(m_shownPage))
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        m_stack->setCurrentWidget(m_view);
        emit PageLoaded(true);
    } else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        ShowBlank();
        emit PageLoaded(false);
    }
}

void CDeskHostView::OnContextMenuRequested(const QPoint& pos)
{
    const QPoint global = m_view->mapToGlobal(pos);
    // The script works in CSS pixels, so the widget position is divided by the zoom: at zoom 2 a
    // click at (400, 300) asks about (200, 150). A zoom of zero or less counts as 1.
    const double zoom = m_view->zoomFactor() > 0 ? m_view->zoomFactor() : 1.0;
    const QString script =
        QString::fromLatin1(kHitFrameScript).arg(pos.x() / zoom).arg(pos.y() / zoom);
    // The answer arrives later; the guard skips it if the view has been destroyed in the meantime.
    QPointer<CDeskHostView> self(this);
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                  [self, global](const QVariant& answer) {
                                      if (!self)
                                          return;
                                      const bool inFrame = answer.toBool();
                                      // Inside a frame the page handles the click, so no desktop
                                      // menu appears; the signal reports the decision either way.
                                      if (!inFrame)
                                          self->PopUpMenu(global);
                                      emit self->ContextMenuDecided(inFrame);
                                  });
}

void CDeskHostView::PopUpMenu(const QPoint& globalPos)
{
    QMenu* menu = CreateDesktopMenu(this);
    // Each popup builds a new menu, and closing it deletes that menu.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}
