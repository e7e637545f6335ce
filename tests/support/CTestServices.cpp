/*
 * Builds a CWizardServices from the four given services and, for each optional pointer member left
 * null, a default held as a member of this object, such as m_fakePreviews. Tests set a pointer
 * only for the service they want to control.
 */
#include "tests/support/CTestServices.h"

CWizardServices CTestServices::Make(CSettingsStore& store, IMessageBox& messages, IHelpViewer& help,
                                    IClock& clock)
{
    return CWizardServices{store,
                           messages,
                           help,
                           clock,
                           activeDesktop ? *activeDesktop : m_noDesktop,
                           urls ? *urls : m_noBrowser,
                           folderChooser ? *folderChooser : m_noFolderChoice,
                           fileRoots ? *fileRoots : m_noDisks,
                           colors ? *colors : m_noColorChoice,
                           screen ? *screen : m_desktopScreen,
                           previews ? *previews : m_fakePreviews,
                           desktopProgram ? *desktopProgram : m_noDesktopProgram,
                           desktopWallpaper ? *desktopWallpaper : m_noWallpaperSetting};
}
