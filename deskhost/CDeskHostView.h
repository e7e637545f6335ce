#pragma once

#include "platform/activedesktop/CActiveDesktopState.h"

#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWidget>

#include <functional>

class CStateFileWatcher;
class QMenu;
class QTimer;
class QVBoxLayout;
class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

// What the desktop host shows: the wallpaper page while the Active Desktop
// is on. While it is off, or its page is missing, a top-level host hides, so
// that the desktop's own background shows, and keeps no page loaded. It
// follows every change of the state file, and a right click outside the
// picture frame offers the menu that switches the web wallpaper on and off.
// A top-level host shows itself once its page has loaded, or has been loading
// for too long; the desktop-layer window bits are left to the program. A page
// cannot take the host down with it: the menu never waits on the page, and a
// page whose renderer ends is loaded again, until it has ended too often.
class CDeskHostView : public QWidget
{
    Q_OBJECT
public:
    // The renderer deaths in a row after which the page is given up and the
    // desktop shows its own background until the state file changes.
    static constexpr int kRendererDeathsToGiveUp = 3;

    // `autostartPath` receives the login entry for `hostProgram` once the
    // web wallpaper is on; an empty path writes none.
    CDeskHostView(QWebEngineProfile* profile, const QString& statePath,
                  const QString& autostartPath, const QString& hostProgram,
                  QWidget* parent = nullptr);
    ~CDeskHostView() override;

    // Reads the state file and shows what it says, loading the page afresh.
    void Refresh();

    // Switches the web wallpaper on or off and saves that; the change shows
    // once the saved file is read back. False when it could not be saved.
    bool SetActiveDesktop(bool on);

    // Shows only `part` of a desktop of `desktop`, both in the desktop's
    // device pixels: the window of one output among several, whose page is
    // laid out over the whole desktop as one window over all would lay it out.
    void ShowDesktopPart(const QSize& desktop, const QRect& part);

    // Shows only the picture frame of a desktop of `desktop` device pixels:
    // the page is laid out over the whole desktop, and once it has loaded
    // the window shrinks to the frame's part (FrameFound) before it shows.
    // A page without a frame leaves the window hidden.
    void ShowFrameOnly(const QSize& desktop);

    // Stops the slide show where it is (no change, no fade, no decoding)
    // while nobody can see the frame, and lets it go on from there.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_bPaused; }

    // The picture frames' rectangle in the desktop's device pixels, border
    // included, as the loaded page lays them out; null before it is known.
    QRect Frame() const { return m_rcFrame; }

    // The menu of a right click outside the picture frame: "Active Desktop"
    // with its check item "View As Web Page".
    QMenu* CreateDesktopMenu(QWidget* parent);

    bool IsShowingPage() const;
    QString ShownPage() const { return m_shownPage; }
    const CActiveDesktopState& State() const { return m_state; }
    // The view of the page; null while no page is wanted.
    QWebEngineView* WebView() const { return m_view; }

signals:
    // The state was read and the page (or the desktop's background) is on its way.
    void Refreshed();
    // The wallpaper page finished loading, or is shown as far as it has
    // loaded after too long; false when it failed and the desktop's own
    // background shows instead.
    void PageLoaded(bool ok);
    // A right click on the page was placed: over the picture frame it is
    // left to the photos, elsewhere the desktop menu pops up (false). A
    // window of the frame alone has the menu everywhere: the desktop
    // program's menu has the rest of the desktop.
    void ContextMenuDecided(bool inPictureFrame);
    // The loaded page's picture frame was found at `frame` (Frame()); a
    // window of the frame alone shows itself after this.
    void FrameFound(const QRect& frame);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWebEngineView* MakeView();
    void ApplyScale();
    void PlaceInDesktop();
    void ShowDesktopBackground();
    void LoadShownPage();
    void ShowLoadedPage();
    void ReadFrame(std::function<void(const QRect&)> found);
    void OnLoadingChanged(const QWebEngineLoadingInfo& info);
    void OnLoadLimit();
    void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status, int exitCode);
    void OnContextMenuRequested(const QPoint& pos);
    void PopUpMenu(const QPoint& globalPos);

    QWebEngineProfile* m_profile;
    QString m_statePath;
    QString m_autostartPath;
    QString m_hostProgram;
    CActiveDesktopState m_state;
    QString m_shownPage;
    bool m_bLoaded = false;
    bool m_bShownBeforeLoaded = false; // the page passed the load limit
    int m_nRendererDeaths = 0;         // in a row, for the page shown
    QElapsedTimer m_loaded;            // since the page was last shown
    QSize m_desktopSize;               // with m_rcDesktopPart, for a window of one output
    QRect m_rcDesktopPart;             // null: the page fills the window
    bool m_bFrameOnly = false;         // the window shows the frame's part alone
    QRect m_rcFrame;                   // of the page shown, once read
    bool m_bPaused = false;
    QVBoxLayout* m_layout;
    QWebEngineView* m_view = nullptr;
    CStateFileWatcher* m_watcher;
    QTimer* m_loadLimit;
    QTimer* m_reload;
};
