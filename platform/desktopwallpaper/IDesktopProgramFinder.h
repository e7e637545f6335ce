#pragma once

#include "platform/desktopwallpaper/EDesktopProgram.h"

// Tells which program, if any, draws the desktop in this session.
class IDesktopProgramFinder
{
public:
    virtual ~IDesktopProgramFinder() = default;
    virtual EDesktopProgram Find() const = 0;
};
