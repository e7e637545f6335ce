#pragma once

#include <QString>

// The installer's window, with its web engine check and its help, and the
// uninstall, with the desktop program's wallpaper it puts back, live in
// modules beside the setup program: an unattended install then starts on Qt
// Core without loading the widget, web engine, Gui and X11 libraries, which
// took most of its time.
constexpr char kSetupWindowModule[] = "SetupWindow.so";
constexpr char kSetupWindowEntry[] = "RunSetupWindow";
constexpr char kSetupUninstallModule[] = "SetupUninstall.so";
constexpr char kSetupUninstallEntry[] = "RunSetupUninstall";

// The window module's entry: shows the window for the program's whole
// command line, Qt's own options among them, and returns the program's exit
// code.
using RunSetupWindowFunction = int (*)(int argc, char** argv);

// The uninstall module's entry: takes the installation in `folder` off, or
// the one in the folder the programs recorded where `folder` is empty, with
// an application object already made; returns the program's exit code.
using RunSetupUninstallFunction = int (*)(const QString& folder, bool purge);

// The window's entry, from the module in `programFolder`; null when the
// module cannot be loaded or has no entry, with the loader's reason.
RunSetupWindowFunction LoadSetupWindow(const QString& programFolder, QString* error = nullptr);

// The uninstall's entry, as LoadSetupWindow finds the window's.
RunSetupUninstallFunction LoadSetupUninstall(const QString& programFolder,
                                             QString* error = nullptr);
