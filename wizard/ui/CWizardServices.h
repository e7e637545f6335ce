#pragma once

class CSettingsStore;
class CWallpaperKeeper;
class IActiveDesktop;
class IClock;
class IColorChooser;
class IDesktopProgramFinder;
class IFileSystemRoots;
class IFolderChooser;
class IHelpViewer;
class IMessageBox;
class IPreviewMaker;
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
    // The desktop's web wallpaper; where no desktop host is installed, one
    // that refuses every call, and then no desktop update can succeed.
    IActiveDesktop& activeDesktop;
    // Opens web addresses.
    IUrlLauncher& urls;
    // The folder chooser and the disks the folder search walks, for the
    // folder manager.
    IFolderChooser& folderChooser;
    const IFileSystemRoots& fileRoots;
    // Picks the custom colour of the colour pages.
    IColorChooser& colors;
    // The screen size the frame placement works with.
    const IScreenSize& screen;
    // The browser controls of the folder pages' previews.
    IPreviewMaker& previews;
    // The program that draws the desktop's wallpaper and icons, if any, and
    // its own wallpaper setting, which Finish changes to a solid colour or a
    // pattern.
    const IDesktopProgramFinder& desktopProgram;
    CWallpaperKeeper& desktopWallpaper;
};
