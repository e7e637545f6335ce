#pragma once

#include "platform/activedesktop/IActiveDesktop.h"

// The Active Desktop where none is installed: no desktop host can show a web
// wallpaper, so every call fails and nothing is kept.
class CNoActiveDesktop : public IActiveDesktop
{
public:
    AdResult GetWallpaper(QString& path) const override;
    AdResult SetWallpaper(const QString& path) override;
    AdResult GetDesktopItemOptions(COMPONENTSOPT& options) const override;
    AdResult SetDesktopItemOptions(const COMPONENTSOPT& options) override;
    AdResult ApplyChanges(quint32 flags, QString* error = nullptr) override;
};
