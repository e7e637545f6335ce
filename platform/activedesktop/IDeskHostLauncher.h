#pragma once

// Starts the desktop host, the program that shows the web wallpaper.
class IDeskHostLauncher
{
public:
    virtual ~IDeskHostLauncher() = default;
    // Starts the host unless one runs already for this session; false when
    // it could not be started.
    virtual bool EnsureRunning() = 0;
};
