/*
 * Builds the wallpaper setting for the desktop program that was found, and drives CWallpaperKeeper
 * with it. CreateDesktopWallpaper chooses the setting class by program: Xfconf with the screens'
 * names, GSettings after a schema check, Plasma over the session bus, or pcmanfm with a profile
 * read from running processes. FollowSlideShow finds the program, builds its setting, and asks the
 * keeper to restore or reapply.
 */
#include "platform/desktopwallpaper/DesktopWallpapers.h"

#include "platform/desktopwallpaper/CDesktopProgramFinder.h"
#include "platform/desktopwallpaper/CGSettingsWallpaper.h"
#include "platform/desktopwallpaper/CPcmanfmWallpaper.h"
#include "platform/desktopwallpaper/CPlasmaWallpaper.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "platform/desktopwallpaper/CXfconfWallpaper.h"
#include "platform/desktopwallpaper/DesktopWallpaperLog.h"
#include "platform/desktopwallpaper/PcmanfmProfile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace {
std::unique_ptr<IDesktopWallpaper> FromSchema(const CBackgroundSchema& schema)
{
    auto wallpaper = std::make_unique<CGSettingsWallpaper>(schema);
    QString reason;
    // When the schema is not installed, a line goes to the journal and null is returned. The
    // caller then sees the same result as for an unsupported desktop.
    if (!wallpaper->IsInstalled(&reason)) {
        qCWarning(lcDesktopWallpaper).noquote() << reason << "- the wallpaper is left as it is";
        return nullptr;
    }
    return wallpaper;
}
} // namespace

std::unique_ptr<IDesktopWallpaper> CreateDesktopWallpaper(EDesktopProgram program)
{
    switch (program) {
    case EDesktopProgram::Xfce: {
        // The monitor names come from the screens QGuiApplication knows, so this case needs a
        // running QGuiApplication.
        QStringList monitors;
        for (const QScreen* screen : QGuiApplication::screens())
            monitors.append(screen->name());
        return std::make_unique<CXfconfWallpaper>(monitors, QDBusConnection::sessionBus());
    }
    case EDesktopProgram::Gnome:
        return FromSchema(CBackgroundSchema::Gnome());
    case EDesktopProgram::Mate:
        return FromSchema(CBackgroundSchema::Mate());
    case EDesktopProgram::Cinnamon:
        return FromSchema(CBackgroundSchema::Cinnamon());
    case EDesktopProgram::Plasma:
        return std::make_unique<CPlasmaWallpaper>(QDBusConnection::sessionBus());
    case EDesktopProgram::Pcmanfm:
        // The profile is taken from this user's running processes when the object is made, not
        // each time the setting is used.
        return std::make_unique<CPcmanfmWallpaper>(
            PcmanfmProfileOf(UserCommandLines()),
            QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/Quorval Software/DesktopWallpaper"));
    // None gives null without a journal line. Unknown and PcmanfmQt fall through to the note below
    // the switch.
    case EDesktopProgram::None:
        return nullptr;
    case EDesktopProgram::Unknown:
    case EDesktopProgram::PcmanfmQt:
        break;
    }
    qCInfo(lcDesktopWallpaper).noquote()
        << "No wallpaper setting known for the desktop program" << DesktopProgramName(program)
        << "- the wallpaper is left as it is";
    return nullptr;
}

bool FollowSlideShow(bool on, QString* error)
{
    const std::unique_ptr<IDesktopWallpaper> wallpaper =
        CreateDesktopWallpaper(CDesktopProgramFinder().Find());
    // wallpaper.get() is null when no known program draws the desktop, and it is handed to the
    // keeper as is.
    CWallpaperKeeper keeper(wallpaper.get(), CWallpaperKeeper::DefaultPath());
    return on ? keeper.Reapply(error) : keeper.Restore(error);
}
