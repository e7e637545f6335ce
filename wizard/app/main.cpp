#include "common/ProgramFolder.h"
#include "platform/CActiveDesktop.h"
#include "platform/CDesktopScreenSize.h"
#include "platform/CDesktopUrlLauncher.h"
#include "platform/CHtmlHelpViewer.h"
#include "platform/CIniMachineStore.h"
#include "platform/CIniUserProfile.h"
#include "platform/CMountRoots.h"
#include "platform/CNoActiveDesktop.h"
#include "platform/CPreviewPane.h"
#include "platform/CQtColorChooser.h"
#include "platform/CQtFolderChooser.h"
#include "platform/CQtMessageBox.h"
#include "platform/IClock.h"
#include "platform/SoftwarePreviews.h"
#include "wizard/app/CPhotoApp.h"
#include "wizard/app/CSettingsStore.h"
#include "wizard/app/WebPreviewsLoader.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PreferX11Platform();
    UseSoftwarePreviews();
    CPreviewPane::SetMaker(&MakePreviewFromModule);
    QApplication app(argc, argv);
    const QString name = QCoreApplication::applicationName();
    const QString programFolder = GetProgramFolder();

    CIniMachineStore machine(CIniMachineStore::DefaultPath(name));
    CIniUserProfile profile(CIniUserProfile::DefaultPath(name));
    CQtMessageBox messages;
    CHtmlHelpViewer help(programFolder + QStringLiteral("DeskReel.hlp"));
    CSystemClock clock;
    CSettingsStore store(programFolder, machine, profile);
    const std::unique_ptr<IActiveDesktop> desktop = CreateActiveDesktop(programFolder);
    CDesktopUrlLauncher urls;

    // Without a desktop host there is no web wallpaper to set.
    CNoActiveDesktop noDesktop;
    CQtColorChooser colors;
    CQtFolderChooser folderChooser;
    const CMountRoots fileRoots;
    const CDesktopScreenSize screen;

    const CWizardServices services{
        store, messages,      help,      clock,  desktop ? *desktop : noDesktop,
        urls,  folderChooser, fileRoots, colors, screen};
    CPhotoApp(services).InitInstance();
    return 0;
}
