#pragma once

#include "platform/shell/IDesktopShell.h"

// The freedesktop places: XDG_DESKTOP_DIR, the applications and icons
// folders below XDG_DATA_HOME, and the launcher trust that GNOME's file
// manager keeps as a gio file attribute.
class CXdgDesktopShell : public IDesktopShell
{
public:
    // Only a desktop folder that exists and is not the home folder itself:
    // without one there is no desktop to put a launcher on, and making one
    // would only litter the home folder.
    QString DesktopFolder() const override;
    QString ProgramsFolder() const override;
    QString IconFolder() const override;
    // Runs "gio set PATH metadata::trusted true" when gio is there; a desktop
    // without that attribute ignores it.
    void TrustLauncher(const QString& path) override;
};
