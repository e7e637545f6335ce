#pragma once

#include <QString>

// The places of the user's desktop that the installer puts its launchers and
// icon into. Tests hand in folders of their own.
class IDesktopShell
{
public:
    virtual ~IDesktopShell() = default;
    // The folder the desktop shows as icons; empty when the user has none.
    virtual QString DesktopFolder() const = 0;
    // The folder of the programs menu's entries; empty when it cannot be made.
    virtual QString ProgramsFolder() const = 0;
    // The user's folder of scalable application icons of the hicolor theme,
    // which every icon theme falls back to; empty when it cannot be made.
    virtual QString IconFolder() const = 0;
    // Tells the desktops' file managers that the launcher at `path` may be
    // started without asking, as its bytes now are. A launcher without the
    // mark still works; it only asks first.
    virtual bool TrustLauncher(const QString& path, QString* error = nullptr) = 0;
};
