#pragma once

#include "deskhost/SurfaceSight.h"

#include <QElapsedTimer>
#include <QObject>

#include <vector>

class CDeskHostView;
class QTimer;

// Pauses a Wayland desktop host's slide show while the compositor does not
// show the surface that holds the picture frame, and lets it go on once the
// surface shows again, as the X11 host does from the window stack. It learns
// this from the windows' expose events alone: the compositor tells nothing
// more. A page that draws nothing asks for no frames, so it is found unseen
// only at its next change; until then it costs nothing anyway. A surface
// pauses only once it has stayed unseen for kUnseenForMs: a compositor busy
// for a moment also answers late, and that hides nothing.
class CWaylandFramePause : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUnseenForMs = 1000;

    explicit CWaylandFramePause(QObject* parent = nullptr);
    ~CWaylandFramePause() override;

    // Follows `view`, whose window shows `part` of the desktop (its device
    // pixels); a view followed already takes the new part. A view is
    // forgotten before it is destroyed.
    void Follow(CDeskHostView* view, const QRect& part);
    void Forget(CDeskHostView* view);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Followed
    {
        CDeskHostView* view;
        SurfaceSight sight;
        QElapsedTimer unseen; // since its frame was last found unseen; invalid while seen
    };

    void Decide();

    std::vector<Followed> m_followed;
    QTimer* m_confirm;
};
