#pragma once

#include "platform/desktopwallpaper/IDesktopProgramFinder.h"

// Looks at this session: the desktop windows of the X11 display the
// application is connected to, or, on Wayland, XDG_CURRENT_DESKTOP. Needs a
// QGuiApplication.
class CDesktopProgramFinder : public IDesktopProgramFinder
{
public:
    EDesktopProgram Find() const override;
};
