/*
 * Starts the wizard program. It picks Qt's platform and preview rendering before the application
 * object exists, then builds each platform service as a local of main. It gathers these into one
 * services bundle and runs the wizard on it. Because the services are locals, they live until the
 * wizard has returned, and the process exits with 0 whatever the wizard's result.
 */
#include "common/ProgramFolder.h"
#include "platform/activedesktop/CActiveDesktop.h"
#include "platform/activedesktop/CNoActiveDesktop.h"
#include "platform/clock/IClock.h"
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"
#include "platform/desktopwallpaper/CWallpaperKeeper.h"
#include "platform/desktopwallpaper/DesktopWallpapers.h"
#include "platform/dialogs/CQtColorChooser.h"
#include "platform/dialogs/CQtFolderChooser.h"
#include "platform/dialogs/CQtMessageBox.h"
#include "platform/files/CMountRoots.h"
#include "platform/help/CHtmlHelpViewer.h"
#include "platform/preview/EngineLogging.h"
#include "platform/preview/SoftwarePreviews.h"
#include "platform/screen/CDesktopScreenSize.h"
#include "platform/settings/CIniMachineStore.h"
#include "platform/settings/CIniUserProfile.h"
#include "platform/shell/CDesktopUrlLauncher.h"
#include "wizard/app/CModulePreviewMaker.h"
#include "wizard/app/CPhotoApp.h"
#include "wizard/app/PackagedSamples.h"
#include "wizard/app/WizardWindowSystem.h"
#include "wizard/folders/CSampleListSeeder.h"
#include "wizard/folders/SeedLists.h"
#include "wizard/store/CSettingsStore.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // These three calls come before QApplication is built, as the window-system choice requires;
    // the program folder is found without the application object.
    QuietEngineLogging();
    ChooseWizardWindowSystem(GetProgramFolder());
    UseSoftwarePreviews();
    QApplication app(argc, argv);
    // The program's own name, whatever the command it was started by: the
    // packaged "deskreel" on the PATH must find the same settings and data
    // folder as the program file "DeskReel" itself.
    QApplication::setApplicationName(QStringLiteral("DeskReel"));
    // Read back after setting, so name is always "DeskReel"; it keys the machine settings, user
    // profile and data folder paths below.
    const QString name = QCoreApplication::applicationName();
    const QString programFolder = GetProgramFolder();

    CIniMachineStore machine(CIniMachineStore::DefaultPath(name));
    CIniUserProfile profile(CIniUserProfile::DefaultPath(name));
    CQtMessageBox messages;
    CHtmlHelpViewer help(programFolder + QStringLiteral("DeskReel.hlp"));
    CSystemClock clock;
    // The seeder gets the shared packaged samples folder and the system wallpaper folder; the
    // store takes it with the data folder derived from name.
    const CSampleListSeeder seeder(PackagedSamplesFolder(programFolder), SystemWallpaperFolder());
    CSettingsStore store(programFolder, CSettingsStore::DefaultDataFolder(name), seeder, machine,
                         profile);
    // May be null when no desktop host is found; the services bundle then uses noDesktop in its
    // place.
    const std::unique_ptr<IActiveDesktop> desktop = CreateActiveDesktop(programFolder);
    CDesktopUrlLauncher urls;

    // Without a desktop host there is no web wallpaper to set.
    CNoActiveDesktop noDesktop;
    CQtColorChooser colors;
    CQtFolderChooser folderChooser;
    const CMountRoots fileRoots;
    const CDesktopScreenSize screen;
    CModulePreviewMaker previews;
    const CDesktopProgramFinder desktopProgram;
    // The keeper holds only the raw pointer, so wallpaperSetting must outlive desktopWallpaper;
    // being declared first, it is destroyed after it.
    const std::unique_ptr<IDesktopWallpaper> wallpaperSetting =
        CreateDesktopWallpaper(desktopProgram.Find());
    CWallpaperKeeper desktopWallpaper(wallpaperSetting.get(), CWallpaperKeeper::DefaultPath());

    const CWizardServices services{store,
                                   messages,
                                   help,
                                   clock,
                                   desktop ? *desktop : noDesktop,
                                   urls,
                                   folderChooser,
                                   fileRoots,
                                   colors,
                                   screen,
                                   previews,
                                   desktopProgram,
                                   desktopWallpaper};
    // The sheet's result, Finish or Cancel, is dropped here.
    CPhotoApp(services).InitInstance();
    return 0;
}
