#pragma once

#include <QString>

// Whether the desktop host could show a web wallpaper in this session. The
// installer asks before it installs; tests give the answer.
class IDesktopHostProbe
{
public:
    virtual ~IDesktopHostProbe() = default;
    // On "no", the reason names what is missing, for the user to put right.
    virtual bool HasActiveDesktop(QString* error = nullptr) = 0;
};
