#pragma once

#include <QString>

#include <functional>

class CInstallEngine;

// Told each step of an installation as it is done: what was done, or why it
// failed.
using InstallReport = std::function<void(const QString& step)>;

// Installs into `installFolder`: expands the program files and then the
// samples into their sub-folders, stopping at the first failure, and puts
// the files expanded so far in place together, each told as installed only
// once it is on the disk under its name; writes the wizard's first folder
// lists whatever happened; and, when every file and both lists are in place,
// makes the launchers. True when all of it succeeded; otherwise `error` gets
// the reason of the first step that failed.
bool Install(CInstallEngine& engine, const QString& installFolder,
             const InstallReport& report = InstallReport(), QString* error = nullptr);

// ~/.local/share/DeskReel (below XDG_DATA_HOME when that is set): where the
// window offers to install, and where the uninstaller looks when the login
// entry names no other folder.
QString DefaultInstallFolder();

// The wizard program and the launchers' name, as the installer makes them.
constexpr char kWizardProgram[] = "DeskReel";
// The desktop host, which the launcher's actions turn on and off.
constexpr char kHostProgram[] = "DeskHost";
constexpr char kShortcutName[] = "Glimmerbox Wallpaper Wizard";
