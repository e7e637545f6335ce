// Prints which program draws the desktop of the display it runs on, as the
// finder sees it, for the check on a real X server. With --command-line it
// asks as the host's --on and --off do: from a QCoreApplication, without
// windows of its own.
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"

#include <QGuiApplication>
#include <QTextStream>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && std::strcmp(argv[1], "--command-line") == 0)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QGuiApplication>(argc, argv);
    QTextStream(stdout) << DesktopProgramName(CDesktopProgramFinder().Find()) << '\n';
    return 0;
}
