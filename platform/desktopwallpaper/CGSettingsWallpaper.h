#pragma once

#include "platform/desktopwallpaper/CBackgroundSchema.h"
#include "platform/desktopwallpaper/IDesktopWallpaper.h"

// The background of GNOME, MATE and Cinnamon, kept in GSettings: through
// GLib's own API, so that the desktop's settings backend (dconf, or the key
// file of GSETTINGS_BACKEND=keyfile) gets it and tells the desktop.
class CGSettingsWallpaper : public IDesktopWallpaper
{
public:
    explicit CGSettingsWallpaper(const CBackgroundSchema& schema);

    // False, with the reason, when the schema is not installed: then the
    // desktop is not the one we took it for, and nothing may be written.
    bool IsInstalled(QString* error = nullptr) const;

    QString Name() const override;
    bool Read(QJsonObject& value, QString* error = nullptr) const override;
    bool Write(const QJsonObject& value, QString* error = nullptr) override;
    bool Apply(const CWallpaperChoice& choice, QString* error = nullptr) override;

private:
    CBackgroundSchema m_schema;
};
