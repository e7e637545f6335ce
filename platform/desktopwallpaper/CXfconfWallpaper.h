#pragma once

#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <QDBusConnection>
#include <QStringList>

// XFCE's desktop (xfdesktop) reads its backdrop from the xfconf channel
// xfce4-desktop, one set of properties per screen, monitor and workspace.
class CXfconfWallpaper : public IDesktopWallpaper
{
public:
    // `monitors` are the monitor names xfdesktop uses ("VGA-1"), for a
    // channel that has no backdrop yet; `bus` is the session bus xfconfd is on.
    CXfconfWallpaper(const QStringList& monitors, const QDBusConnection& bus);

    QString Name() const override;
    bool Read(QJsonObject& value, QString* error = nullptr) const override;
    bool Write(const QJsonObject& value, QString* error = nullptr) override;
    bool Apply(const CWallpaperChoice& choice, QString* error = nullptr) override;

private:
    // The "/backdrop/screenN/monitorM/workspaceK/" property prefixes to change.
    bool Backdrops(QStringList& prefixes, QString* error) const;
    bool SetProperty(const QString& property, const QVariant& value, QString* error);

    QStringList m_monitors;
    QDBusConnection m_bus;
};
