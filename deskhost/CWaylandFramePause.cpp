#include "deskhost/CWaylandFramePause.h"

#include "deskhost/CDeskHostView.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

CWaylandFramePause::CWaylandFramePause(QObject* parent)
    : QObject(parent), m_confirm(new QTimer(this))
{
    m_confirm->setSingleShot(true);
    // Never early: a surface is paused for only once its time is up.
    m_confirm->setTimerType(Qt::PreciseTimer);
    connect(m_confirm, &QTimer::timeout, this, &CWaylandFramePause::Decide);
}

CWaylandFramePause::~CWaylandFramePause() = default;

void CWaylandFramePause::Follow(CDeskHostView* view, const QRect& part)
{
    for (Followed& followed : m_followed)
        if (followed.view == view) {
            followed.sight.part = part;
            Decide();
            return;
        }
    // The window handle, which gets the expose events, lives as long as the
    // view: it is made before the view is shown and goes with it.
    view->winId();
    view->windowHandle()->installEventFilter(this);
    m_followed.push_back({view, {part, false, false}, {}});
    // A frame found is a frame that may be paused for.
    connect(view, &CDeskHostView::FrameFound, this, &CWaylandFramePause::Decide);
}

void CWaylandFramePause::Forget(CDeskHostView* view)
{
    const auto found =
        std::find_if(m_followed.begin(), m_followed.end(),
                     [view](const Followed& followed) { return followed.view == view; });
    if (found == m_followed.end())
        return;
    view->windowHandle()->removeEventFilter(this);
    view->disconnect(this);
    m_followed.erase(found);
    Decide();
}

bool CWaylandFramePause::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Expose && type != QEvent::Hide && type != QEvent::Show)
        return false;
    for (Followed& followed : m_followed) {
        if (followed.view->windowHandle() != watched)
            continue;
        const bool exposed = followed.view->windowHandle()->isExposed();
        // A window shown again is a new surface, not yet seen.
        if (type != QEvent::Expose)
            followed.sight.exposedOnce = false;
        followed.sight.exposed = exposed;
        followed.sight.exposedOnce = followed.sight.exposedOnce || exposed;
    }
    Decide();
    return false;
}

void CWaylandFramePause::Decide()
{
    std::vector<SurfaceSight> sights;
    for (const Followed& followed : m_followed)
        sights.push_back(followed.sight);
    qint64 waitMs = -1;
    for (size_t i = 0; i < m_followed.size(); ++i) {
        Followed& followed = m_followed[i];
        CDeskHostView* view = followed.view;
        if (!view->IsShowingPage() || !IsFrameUnseenOn(i, view->Frame(), sights)) {
            followed.unseen.invalidate();
            view->SetPaused(false);
            continue;
        }
        if (!followed.unseen.isValid())
            followed.unseen.start();
        const qint64 leftMs = kUnseenForMs - followed.unseen.elapsed();
        if (leftMs <= 0)
            view->SetPaused(true);
        else if (waitMs < 0 || leftMs < waitMs)
            waitMs = leftMs;
    }
    if (waitMs >= 0)
        m_confirm->start(int(waitMs));
}
