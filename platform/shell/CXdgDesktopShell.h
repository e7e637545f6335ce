#pragma once

#include "platform/shell/IDesktopShell.h"

// The freedesktop places: XDG_DESKTOP_DIR, the applications and icons
// folders below XDG_DATA_HOME, and the launcher trust that the desktops keep
// in GVfs's metadata store.
class CXdgDesktopShell : public IDesktopShell
{
public:
    // Only a desktop folder that exists and is not the home folder itself:
    // without one there is no desktop to put a launcher on, and making one
    // would only litter the home folder.
    QString DesktopFolder() const override;
    QString ProgramsFolder() const override;
    QString IconFolder() const override;
    bool TrustLauncher(const QString& path, QString* error = nullptr) override;
};
