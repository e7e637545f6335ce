// Puts a colour on the desktop program's own wallpaper as the wizard's
// Finish does: through the keeper, which saves the setting before it and
// which the host's --off and --on follow.
//   ApplyDesktopColour <#rrggbb>
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "platform/desktopwallpaper/DesktopWallpapers.h"
#include "platform/desktopwallpaper/IDesktopWallpaper.h"

#include <QGuiApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QColor colour(app.arguments().value(1));
    if (!colour.isValid()) {
        out << "usage: ApplyDesktopColour <#rrggbb>\n";
        return 2;
    }
    const std::unique_ptr<IDesktopWallpaper> wallpaper =
        CreateDesktopWallpaper(CDesktopProgramFinder().Find());
    CWallpaperKeeper keeper(wallpaper.get(), CWallpaperKeeper::DefaultPath());
    if (!keeper.HasDesktopProgram()) {
        out << "No desktop program with a wallpaper setting we know\n";
        return 1;
    }
    QString error;
    if (!keeper.Apply(CWallpaperChoice{colour, QString()}, &error)) {
        out << error << '\n';
        return 1;
    }
    return 0;
}
