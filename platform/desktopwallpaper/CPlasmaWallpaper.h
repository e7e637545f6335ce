#pragma once

#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <QDBusConnection>

// KDE Plasma keeps each desktop's wallpaper in the desktop's own
// configuration, reached through the shell's scripting interface
// (org.kde.PlasmaShell.evaluateScript).
class CPlasmaWallpaper : public IDesktopWallpaper
{
public:
    explicit CPlasmaWallpaper(const QDBusConnection& bus);

    QString Name() const override;
    bool Read(QJsonObject& value, QString* error = nullptr) const override;
    bool Write(const QJsonObject& value, QString* error = nullptr) override;
    bool Apply(const CWallpaperChoice& choice, QString* error = nullptr) override;

    // The script that gives every desktop `value` (as Read returns it).
    static QString WriteScript(const QJsonObject& value);
    // The script that gives every desktop the colour, or the tiled picture.
    static QString ApplyScript(const CWallpaperChoice& choice);

private:
    bool Evaluate(const QString& script, QString& output, QString* error) const;

    QDBusConnection m_bus;
};
