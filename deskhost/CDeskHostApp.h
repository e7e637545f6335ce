#pragma once

#include "deskhost/HostWindowSystem.h"

#include <QLockFile>
#include <QString>

#include <memory>

class CDeskHostFrameSurface;
class CDeskHostOutputs;
class CDeskHostShaper;
class CDeskHostView;
class CDesktopProgramFinder;
class CHostCommandListener;
class QWebEngineProfile;

// The desktop host's start-up: one host per desktop, the web engine readied
// before the application object, and the host's window put on the desktop
// layer, over the whole screen or over the picture frame alone.
class CDeskHostApp
{
public:
    // Where the host keeps and finds what it works with.
    struct Paths
    {
        QString instanceLock; // held for as long as the host lives
        QString state;        // the Active Desktop state file it follows
        QString autostart;    // its login entry; empty writes none
        QString program;      // the host program the login entry starts
        QString profile;      // the web engine's storage name; empty keeps nothing on disk
        QString commands;     // the socket it takes commands at; empty takes none
    };

    // The installed host's own: this user's and this display's.
    static Paths DefaultPaths();

    // The process-wide choices Qt and the engine read when they start: what
    // they log, the window system (ChooseHostWindowSystem), the drawing,
    // the script heap and the `res` scheme. Call once, before the
    // application object exists; with the choice None the host cannot run.
    static HostWindowSystemChoice PrepareProcess();

    explicit CDeskHostApp(Paths paths);
    ~CDeskHostApp();

    // Takes the desktop, waiting `waitMs` for a host that is just starting
    // or ending; a lock left by a host that died is taken over. False when
    // another host holds it, or the lock cannot be made: this one then
    // leaves the desktop alone.
    bool TakeInstance(int waitMs = 2000);

    // Makes the host's window and shows the state's page in it, and takes
    // commands; needs the instance. A top-level window put on the desktop
    // layer only when `onDesktopLayer`, which tests leave off. Its shape
    // follows the setting `Desktop/Shape` (auto, whole or frame) and the
    // desktop program found: on X11 again whenever a program's window comes
    // or goes; on Wayland, where the program is known from the session's
    // name alone, once. There the whole desktop is a window per output, on
    // the layer the setting `Wayland/Layer` names (auto, background or
    // bottom: see ChooseHostLayer).
    void Start(bool onDesktopLayer = true);

    // The window over the whole desktop or the frame, or on Wayland the
    // first output's.
    CDeskHostView* View() const;

private:
    void ListenForCommands();

    Paths m_paths;
    // Ends after the lock is released: a client that asked the host to quit
    // sees its connection close only once the desktop is free.
    std::unique_ptr<CHostCommandListener> m_commands;
    QLockFile m_instance;
    std::unique_ptr<QWebEngineProfile> m_profile;
    std::unique_ptr<CDesktopProgramFinder> m_finder;
    std::unique_ptr<CDeskHostShaper> m_shaper;
    std::unique_ptr<CDeskHostOutputs> m_outputs;
    std::unique_ptr<CDeskHostFrameSurface> m_frameSurface;

    std::unique_ptr<CDeskHostView> MakeView() const;
};
