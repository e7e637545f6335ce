#pragma once

#include "platform/activedesktop/IDesktopHostProbe.h"

// The desktop host needs a desktop session it can go on the desktop layer
// of: a Wayland compositor with layer-shell, or else an X11 display (under
// a Wayland compositor without it, that is XWayland), and a web engine whose
// page process starts. All are tried, not guessed from the environment: a
// stale DISPLAY or WAYLAND_DISPLAY or a missing page process is "no".
class CDesktopHostProbe : public IDesktopHostProbe
{
public:
    bool HasActiveDesktop(QString* error = nullptr) override;

    // The Wayland compositor of WAYLAND_DISPLAY when it offers layer-shell,
    // else the X server of DISPLAY; the reason is the X server's.
    static bool HasDesktopSession(QString* error = nullptr);
    // Connects to the X server named by DISPLAY.
    static bool HasX11Display(QString* error = nullptr);
    // Loads a small page in a web page without a view and waits for it.
    static bool WebEngineStarts(int timeoutMs, QString* error = nullptr);
};
