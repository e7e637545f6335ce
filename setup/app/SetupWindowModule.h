#pragma once

#include <QString>

// The installer's window, with its web engine check and its help, lives in a
// module beside the setup program: an unattended install or an uninstall
// then starts without loading the widget and web engine libraries, which
// took most of its time.
constexpr char kSetupWindowModule[] = "SetupWindow.so";
constexpr char kSetupWindowEntry[] = "RunSetupWindow";

// The module's entry: shows the window for the program's whole command line,
// Qt's own options among them, and returns the program's exit code.
using RunSetupWindowFunction = int (*)(int argc, char** argv);

// The window's entry, from the module in `programFolder`; null when the
// module cannot be loaded or has no entry, with the loader's reason.
RunSetupWindowFunction LoadSetupWindow(const QString& programFolder, QString* error = nullptr);
