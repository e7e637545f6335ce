#pragma once

#include "platform/activedesktop/IDesktopHostProbe.h"

// The desktop host needs an X11 display (its window goes on the desktop
// layer, which only X11 offers; under Wayland that is XWayland) and a web
// engine whose page process starts. Both are tried, not guessed from the
// environment: a stale DISPLAY or a missing page process is "no".
class CDesktopHostProbe : public IDesktopHostProbe
{
public:
    bool HasActiveDesktop(QString* error = nullptr) override;

    // Connects to the X server named by DISPLAY.
    static bool HasX11Display(QString* error = nullptr);
    // Loads a small page in a web page without a view and waits for it.
    static bool WebEngineStarts(int timeoutMs, QString* error = nullptr);
};
