#pragma once

#include <QObject>

#include <functional>
#include <memory>

class CDeskHostView;
class CWaylandFramePause;

// The desktop host on Wayland where a desktop program draws the desktop and
// its icons: the picture frame alone, as one layer surface of the bottom
// layer (above that program's desktop, below ordinary windows) on the output
// that holds most of the frame, at the frame's place and size (see
// PlaceFrameSurface). The page is laid out over the whole desktop, as for the
// X11 window of the frame alone. Outputs that come, go or change make the
// window anew: its page may put the frame elsewhere on another desktop.
class CDeskHostFrameSurface : public QObject
{
    Q_OBJECT
public:
    using ViewMaker = std::function<std::unique_ptr<CDeskHostView>()>;

    // `makeView` makes a view with its page not yet asked for.
    explicit CDeskHostFrameSurface(ViewMaker makeView, QObject* parent = nullptr);
    ~CDeskHostFrameSurface() override;

    // Makes the window, shows the state's page in it and follows the outputs.
    void Start();

    CDeskHostView* View() const { return m_view.get(); }

private:
    void MakeView();
    void PlaceOverFrame(const QRect& frame);

    ViewMaker m_makeView;
    std::unique_ptr<CDeskHostView> m_view;
    std::unique_ptr<CWaylandFramePause> m_pause;
};
