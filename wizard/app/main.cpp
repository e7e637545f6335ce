#include "CActiveDesktop.h"
#include "CDesktopUrlLauncher.h"
#include "CHtmlHelpViewer.h"
#include "CIniMachineStore.h"
#include "CIniUserProfile.h"
#include "CMountRoots.h"
#include "CNoActiveDesktop.h"
#include "CPhotoApp.h"
#include "CPrimaryScreenSize.h"
#include "CQtColorChooser.h"
#include "CQtFolderChooser.h"
#include "CQtMessageBox.h"
#include "CResSchemeHandler.h"
#include "CSettingsStore.h"
#include "IClock.h"
#include "ProgramFolder.h"
#include "SoftwarePreviews.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PreferX11Platform();
    // The previews load the resource library's pages through res URLs; the
    // scheme must be known before the application object exists.
    CResSchemeHandler::RegisterScheme();
    UseSoftwarePreviews();
    QApplication app(argc, argv);
    const QString name = QCoreApplication::applicationName();
    const QString programFolder = GetProgramFolder();

    CIniMachineStore machine(CIniMachineStore::DefaultPath(name));
    CIniUserProfile profile(CIniUserProfile::DefaultPath(name));
    CQtMessageBox messages;
    CHtmlHelpViewer help(programFolder + QStringLiteral("DeskReel.hlp"));
    CSystemClock clock;
    CSettingsStore store(programFolder, machine, profile, messages);
    const std::unique_ptr<IActiveDesktop> desktop = CreateActiveDesktop(programFolder);
    CDesktopUrlLauncher urls;

    // Without a desktop host there is no web wallpaper to set.
    CNoActiveDesktop noDesktop;
    CQtColorChooser colors;
    CQtFolderChooser folderChooser;
    const CMountRoots fileRoots;
    const CPrimaryScreenSize screen;

    const CWizardServices services{
        store, messages,      help,      clock,  desktop ? *desktop : noDesktop,
        urls,  folderChooser, fileRoots, colors, screen};
    CPhotoApp(services).InitInstance();
    return 0;
}
