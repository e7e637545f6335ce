#pragma once

#include "deskhost/HostShape.h"

#include <QObject>

#include <functional>
#include <memory>

class CDeskHostView;
class CRootWatcher;
class IDesktopProgramFinder;

// The desktop host's window on X11 in the shape the session calls for: the
// whole desktop, or only the picture frame where a desktop program draws the
// desktop and its icons, chosen at start and again whenever a program's
// window comes or goes. While nobody can see the frame the slide show
// pauses. It listens to the window manager; it never polls.
class CDeskHostShaper : public QObject
{
    Q_OBJECT
public:
    using ViewMaker = std::function<std::unique_ptr<CDeskHostView>()>;

    // `makeView` makes a view with its page not yet asked for. Off the
    // desktop layer (tests) the view is an ordinary window over the whole
    // screen, and nothing is watched.
    CDeskHostShaper(ViewMaker makeView, const IDesktopProgramFinder& finder, EShapeSetting setting,
                    bool onDesktopLayer, QObject* parent = nullptr);
    ~CDeskHostShaper() override;

    // Makes the view in its shape and shows the state's page.
    void Start();

    CDeskHostView* View() const { return m_view.get(); }
    EHostShape Shape() const { return m_shape; }

private:
    void ChooseShape();
    void MakeView();
    void CheckCover();

    ViewMaker m_makeView;
    const IDesktopProgramFinder& m_finder;
    EShapeSetting m_setting;
    bool m_bOnDesktopLayer;
    EHostShape m_shape = EHostShape::WholeDesktop;
    std::unique_ptr<CDeskHostView> m_view;
    CRootWatcher* m_root = nullptr;
};
