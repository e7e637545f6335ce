// The installer with its window, built as the module that setup loads from
// its own folder once the command line asks for a window.
#include "common/ProgramFolder.h"
#include "platform/dialogs/CQtFolderChooser.h"
#include "platform/dialogs/CQtMessageBox.h"
#include "platform/files/CSzddExpander.h"
#include "platform/help/CHtmlHelpViewer.h"
#include "platform/shell/CXdgDesktopShell.h"
#include "platform/web/CDesktopHostProbe.h"
#include "setup/app/CSetupApp.h"
#include "setup/app/SetupModules.h"
#include "setup/ui/CTimerTicker.h"
#include "wizard/folders/SeedLists.h"

#include <QApplication>

#include <type_traits>

extern "C" Q_DECL_EXPORT int RunSetupWindow(int argc, char** argv)
{
    // The session check starts a web page, which shares its GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QString programFolder = GetProgramFolder();
    CQtMessageBox messages;
    CHtmlHelpViewer help(programFolder + QStringLiteral("DeskReel.hlp"));
    CQtFolderChooser folderChooser;
    CDesktopHostProbe probe;
    CSzddExpander expander;
    CXdgDesktopShell shell;
    setup::CTimerTicker ticker;
    const setup::CSetupServices services{help,   messages,      folderChooser,
                                         probe,  expander,      shell,
                                         ticker, programFolder, SystemWallpaperFolder()};
    setup::CSetupApp(services).InitInstance();
    return 0;
}

// setup calls the entry through this type; a change to one side alone would
// otherwise only show as a crash.
static_assert(std::is_same_v<decltype(&RunSetupWindow), RunSetupWindowFunction>);
