#pragma once

// Whether the desktop host could show a web wallpaper in this session. The
// installer asks before it installs; tests give the answer.
class IDesktopHostProbe
{
public:
    virtual ~IDesktopHostProbe() = default;
    virtual bool HasActiveDesktop() = 0;
};
