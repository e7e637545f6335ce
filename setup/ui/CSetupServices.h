#pragma once

#include <QString>

class IDesktopHostProbe;
class IDesktopShell;
class IFolderChooser;
class IHelpViewer;
class ILzExpander;
class IMessageBox;

namespace setup {

class ITicker;

// What the installer's sheet and pages reach the system through; tests hand
// in fakes and folders of their own.
struct CSetupServices
{
    IHelpViewer& help;
    IMessageBox& messages;
    IFolderChooser& folderChooser;
    IDesktopHostProbe& probe;
    ILzExpander& expander;
    IDesktopShell& shell;
    // Turns the introduction's pictures.
    ITicker& ticker;
    // The distribution folder, ending in '/': setup's own program folder.
    QString programFolder;
    // The system's wallpaper folder for the background list; empty when none.
    QString windowsFolder;
};

} // namespace setup
