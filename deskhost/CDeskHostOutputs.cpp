/*
 * Keeps one desktop view per QScreen in a map keyed by the screen pointer. Start follows screens
 * being added and removed, and adds the present ones. AddOutput makes a view through the factory
 * and sets its layer and screen before the surface is shown. Every add, removal or geometry change
 * re-runs PlaceParts, which splits the desktop among all the views and tells the pause each view's
 * part. The pause must forget a view before that view is destroyed.
 */
#include "deskhost/CDeskHostOutputs.h"

#include "deskhost/CDeskHostView.h"
#include "deskhost/CWaylandFramePause.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/DesktopParts.h"
#include "platform/layershell/LayerShell.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWindow>

CDeskHostOutputs::CDeskHostOutputs(ViewMaker makeView, const QString& layer, QObject* parent)
    : QObject(parent), m_makeView(std::move(makeView)), m_strLayer(layer),
      m_pause(std::make_unique<CWaylandFramePause>())
{}

CDeskHostOutputs::~CDeskHostOutputs()
{
    // Each view is forgotten by the pause here, before the members holding the pause and the views
    // are destroyed.
    for (const auto& [screen, view] : m_views)
        m_pause->Forget(view.get());
}

void CDeskHostOutputs::Start()
{
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &CDeskHostOutputs::AddOutput);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &CDeskHostOutputs::RemoveOutput);
    for (QScreen* screen : QGuiApplication::screens())
        AddOutput(screen);
}

std::vector<CDeskHostView*> CDeskHostOutputs::Views() const
{
    std::vector<CDeskHostView*> views;
    // Iterating the screens gives the output order, whereas the map is ordered by pointer value.
    for (QScreen* screen : QGuiApplication::screens())
        if (CDeskHostView* view = ViewOn(screen))
            views.push_back(view);
    return views;
}

CDeskHostView* CDeskHostOutputs::ViewOn(QScreen* screen) const
{
    const auto found = m_views.find(screen);
    return found != m_views.end() ? found->second.get() : nullptr;
}

void CDeskHostOutputs::AddOutput(QScreen* screen)
{
    // Adding the same screen a second time keeps its first window.
    if (m_views.count(screen) != 0)
        return;
    qCInfo(lcDeskHost).noquote() << "A desktop window for the output" << screen->name()
                                 << screen->geometry() << "at scale" << screen->devicePixelRatio();
    std::unique_ptr<CDeskHostView> view = m_makeView();
    view->setAttribute(Qt::WA_ShowWithoutActivating);
    // The layer-shell plugin reads both when the window is first shown: the
    // layer from the property, the output from the window's screen.
    view->winId();
    view->windowHandle()->setProperty(kLayerProperty, m_strLayer);
    view->windowHandle()->setScreen(screen);
    view->setGeometry(screen->geometry());
    // Any change in this screen's geometry re-splits every part, since the desktop size and the
    // other outputs' offsets come from all outputs together.
    connect(screen, &QScreen::geometryChanged, this, &CDeskHostOutputs::PlaceParts);
    m_views[screen] = std::move(view);
    // Parts are placed before Refresh, so the view knows its share of the desktop before its page
    // is asked for.
    PlaceParts();
    m_views[screen]->Refresh();
}

void CDeskHostOutputs::RemoveOutput(QScreen* screen)
{
    const auto found = m_views.find(screen);
    if (found == m_views.end())
        return;
    qCInfo(lcDeskHost).noquote() << "The output" << screen->name() << "went away";
    // Drops this screen's geometryChanged connection to this object.
    screen->disconnect(this);
    // A menu open on it is a popup of its surface: it is closed before the
    // surface goes, as a popup must not outlive its parent.
    for (QMenu* menu : found->second->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (!menu->isVisible())
            continue;
        qCInfo(lcDeskHost).noquote() << "The desktop menu closes with the output" << screen->name();
        menu->close();
    }
    // The pause forgets the view before erase destroys it.
    m_pause->Forget(found->second.get());
    m_views.erase(found);
    // The remaining outputs share the desktop anew.
    PlaceParts();
}

void CDeskHostOutputs::PlaceParts()
{
    std::vector<OutputPlace> places;
    std::vector<CDeskHostView*> views;
    // Places and views are filled in the same map order, so parts[i] belongs to views[i]. This
    // relies on DesktopParts returning one rectangle per place, in input order. An empty map
    // places nothing.
    for (const auto& [screen, view] : m_views) {
        places.push_back({screen->geometry(), screen->devicePixelRatio()});
        views.push_back(view.get());
    }
    QSize desktop;
    const std::vector<QRect> parts = DesktopParts(places, &desktop);
    for (size_t i = 0; i < views.size(); ++i) {
        views[i]->ShowDesktopPart(desktop, parts[i]);
        m_pause->Follow(views[i], parts[i]);
    }
}
