#include "platform/desktopwallpaper/CDesktopProgramFinder.h"

#include "platform/desktopwallpaper/DesktopPrograms.h"
#include "platform/desktopwallpaper/DesktopWallpaperLog.h"
#include "platform/desktopwallpaper/X11DesktopWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace {
// Without a window system of our own (a command-line run: the installer's
// uninstall, the host's --on and --off) the session's variables say where
// to look, and an X11 display is asked over a connection of our own.
EDesktopProgram FindWithoutWindows()
{
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return ProgramOfDesktopName(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (!qEnvironmentVariableIsSet("DISPLAY"))
        return EDesktopProgram::None;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const EDesktopProgram program =
        ProgramOfDesktopWindows(ReadDesktopWindows(connection), QCoreApplication::applicationPid());
    xcb_disconnect(connection);
    return program;
}
} // namespace

EDesktopProgram CDesktopProgramFinder::Find() const
{
    EDesktopProgram program = EDesktopProgram::None;
    // qGuiApp is a plain cast of the application, not null in a command-line
    // run's QCoreApplication: only a real QGuiApplication has windows to ask.
    const auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (gui == nullptr)
        program = FindWithoutWindows();
    else if (auto* x11 = gui->nativeInterface<QNativeInterface::QX11Application>())
        program = ProgramOfDesktopWindows(ReadDesktopWindows(x11->connection()),
                                          QCoreApplication::applicationPid());
    else if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        program = ProgramOfDesktopName(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    // A debug line: the host asks at every change of the client list, and
    // says itself what it made of the answer.
    qCDebug(lcDesktopWallpaper).noquote()
        << "The desktop is drawn by:" << DesktopProgramName(program);
    return program;
}
