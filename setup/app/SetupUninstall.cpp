// The uninstall, built as the module that setup loads from its own folder
// for --uninstall: putting back the desktop program's wallpaper needs Qt Gui
// and X11, which an install does not.
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"
#include "platform/desktopwallpaper/DesktopWallpapers.h"
#include "platform/shell/CXdgDesktopShell.h"
#include "setup/app/CUninstall.h"
#include "setup/app/SetupModules.h"

#include <QTextStream>

#include <memory>
#include <type_traits>

extern "C" Q_DECL_EXPORT int RunSetupUninstall(const QString& folder, bool purge)
{
    QTextStream out(stdout);
    CXdgDesktopShell shell;
    const std::unique_ptr<IDesktopWallpaper> desktopWallpaper =
        CreateDesktopWallpaper(CDesktopProgramFinder().Find());
    const QString installFolder =
        folder.isEmpty() ? setup::CUninstall::FindInstallFolder() : folder;
    return setup::CUninstall(shell, setup::CUninstall::DefaultPlaces(installFolder), out,
                             desktopWallpaper.get())
        .Run(purge);
}

// setup calls the entry through this type; a change to one side alone would
// otherwise only show as a crash.
static_assert(std::is_same_v<decltype(&RunSetupUninstall), RunSetupUninstallFunction>);
