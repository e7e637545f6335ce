#pragma once

#include <QString>

// Where the desktop host's windows go, chosen before Qt starts: Qt reads its
// platform once, and a desktop under the wrong one is an ordinary window.
enum class EHostWindowSystem
{
    X11,        // the X11 desktop layer, directly or through XWayland
    LayerShell, // Wayland layer surfaces through the host's own plugin
    AsGiven,    // a platform the user chose that is no window system (offscreen)
    None,       // nowhere the host can be a desktop: it ends without a window
};

// What the session offers the host.
struct HostSession
{
    QString platform; // QT_QPA_PLATFORM as the user set it
    bool waylandDisplay = false;
    bool x11Display = false;
    bool compositorAnswered = false; // a Wayland compositor listed its interfaces
    bool layerShell = false;         // and zwlr_layer_shell_v1 among them
    bool pluginFits = false;         // the layer-shell plugin is there, for this Qt
    QString compositorProblem;       // why no compositor answered
    QString pluginProblem;           // why the plugin cannot be used
};

struct HostWindowSystemChoice
{
    EHostWindowSystem system = EHostWindowSystem::None;
    QString why; // a sentence for the journal
};

// The window system for `session`. The X11 desktop window is never put
// under a compositor that has layer-shell: its XWayland makes it an ordinary
// window that takes the focus. A QT_QPA_PLATFORM naming a window system
// usually comes from the session for every program, not for the desktop,
// so only another platform is taken as given.
HostWindowSystemChoice ChooseHostWindowSystem(const HostSession& session);

// The window system's name, for the journal.
QString HostWindowSystemName(EHostWindowSystem system);

// This process's session: its environment, the compositor's answer (asked
// only under Wayland) and whether `pluginFile` fits this Qt.
HostSession ProbeHostSession(const QString& pluginFile);
