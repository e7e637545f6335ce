#pragma once

class CSettingsStore;
class IActiveDesktop;
class IClock;
class IColorChooser;
class IFileSystemRoots;
class IFolderChooser;
class IHelpViewer;
class IMessageBox;
class IScreenSize;
class IUrlLauncher;

// The desktop services the wizard's pages use, handed to the sheet by the
// start-up so that tests can put fakes in their place.
struct CWizardServices
{
    CSettingsStore& store;
    IMessageBox& messages;
    IHelpViewer& help;
    IClock& clock;
    // The desktop's web wallpaper; null when there is none (no desktop host
    // is installed), and then no desktop update can succeed.
    IActiveDesktop* activeDesktop = nullptr;
    // Opens web addresses; null when nothing can, as if no browser were set up.
    IUrlLauncher* urls = nullptr;
    // The folder chooser and the disks the folder search walks, for the
    // folder manager; null takes the desktop's own.
    IFolderChooser* folderChooser = nullptr;
    const IFileSystemRoots* fileRoots = nullptr;
    // Picks colours for the colour pages; null leaves only the named colours.
    IColorChooser* colors = nullptr;
    // The screen size the frame placement works with; null takes the primary
    // screen's.
    const IScreenSize* screen = nullptr;
};
