// Prints which program draws the desktop of the display it runs on, as the
// finder sees it, for the check on a real X server.
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QTextStream(stdout) << DesktopProgramName(CDesktopProgramFinder().Find()) << '\n';
    return 0;
}
