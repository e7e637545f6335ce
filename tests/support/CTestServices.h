#pragma once

#include "platform/activedesktop/CNoActiveDesktop.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "platform/screen/CDesktopScreenSize.h"
#include "tests/support/CFakeDesktopWallpaper.h"
#include "tests/support/CFakePreviewMaker.h"
#include "tests/support/Fakes.h"
#include "wizard/ui/CWizardServices.h"

// The wizard services a test may choose: set the ones the test plays, and
// Make() puts stand-ins that do nothing in place of the rest (no Active
// Desktop, no browser, folder and colour choosers that answer Cancel, no
// disks to search, the desktop's own screens, previews without a web
// engine, no desktop program drawing the wallpaper).
class CTestServices
{
public:
    CWizardServices Make(CSettingsStore& store, IMessageBox& messages, IHelpViewer& help,
                         IClock& clock);

    IActiveDesktop* activeDesktop = nullptr;
    IUrlLauncher* urls = nullptr;
    IFolderChooser* folderChooser = nullptr;
    const IFileSystemRoots* fileRoots = nullptr;
    IColorChooser* colors = nullptr;
    const IScreenSize* screen = nullptr;
    IPreviewMaker* previews = nullptr;
    const IDesktopProgramFinder* desktopProgram = nullptr;
    CWallpaperKeeper* desktopWallpaper = nullptr;

private:
    CNoActiveDesktop m_noDesktop;
    CFakeUrlLauncher m_noBrowser{false};
    CFakeFolderChooser m_noFolderChoice;
    CFakeFileSystemRoots m_noDisks;
    CFakeColorChooser m_noColorChoice;
    CDesktopScreenSize m_desktopScreen;
    CFakePreviewMaker m_fakePreviews;
    CFakeDesktopProgramFinder m_noDesktopProgram;
    CWallpaperKeeper m_noWallpaperSetting{nullptr, QString()};
};
