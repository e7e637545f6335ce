#include "platform/desktopwallpaper/CDesktopProgramFinder.h"

#include "platform/desktopwallpaper/DesktopPrograms.h"
#include "platform/desktopwallpaper/DesktopWallpaperLog.h"
#include "platform/desktopwallpaper/X11DesktopWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>

EDesktopProgram CDesktopProgramFinder::Find() const
{
    EDesktopProgram program = EDesktopProgram::None;
    if (auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        program = ProgramOfDesktopWindows(ReadDesktopWindows(x11->connection()),
                                          QCoreApplication::applicationPid());
    else if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        program = ProgramOfDesktopName(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    qCInfo(lcDesktopWallpaper).noquote()
        << "The desktop is drawn by:" << DesktopProgramName(program);
    return program;
}
