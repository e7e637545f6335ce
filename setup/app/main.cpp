#include "common/ProgramFolder.h"
#include "platform/desktopwallpaper/CDesktopProgramFinder.h"
#include "platform/desktopwallpaper/DesktopWallpapers.h"
#include "platform/dialogs/CQtFolderChooser.h"
#include "platform/dialogs/CQtMessageBox.h"
#include "platform/files/CSzddExpander.h"
#include "platform/help/CHtmlHelpViewer.h"
#include "platform/shell/CXdgDesktopShell.h"
#include "platform/web/CDesktopHostProbe.h"
#include "setup/app/CSetupApp.h"
#include "setup/app/CUnattendedSetup.h"
#include "setup/app/CUninstall.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/ui/CTimerTicker.h"
#include "wizard/folders/SeedLists.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStringDecoder>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // An argument that is not valid in the system's encoding reads with
    // replacement characters, and a folder named by it would be another one.
    QStringList arguments;
    QStringList undecodable;
    for (int i = 0; i < argc; ++i) {
        QStringDecoder decode(QStringDecoder::System);
        const QString argument = decode(QByteArrayView(argv[i]));
        if (decode.hasError())
            undecodable.append(argument);
        arguments.append(argument);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Installs Glimmerbox from this folder."));
    parser.addHelpOption();
    const QCommandLineOption target(QStringLiteral("target"),
                                    QStringLiteral("The folder to install into."),
                                    QStringLiteral("folder"));
    const QCommandLineOption unattended(
        QStringLiteral("unattended"),
        QStringLiteral("Install into the --target folder without a window; print each step."));
    const QCommandLineOption uninstall(
        QStringLiteral("uninstall"),
        QStringLiteral("Remove Glimmerbox from the --target folder (by default the folder it was "
                       "installed in) without a window; keep your lists, pages and settings."));
    const QCommandLineOption purge(
        QStringLiteral("purge"),
        QStringLiteral("With --uninstall: also remove the lists, pages and settings."));
    parser.addOption(target);
    parser.addOption(unattended);
    parser.addOption(uninstall);
    parser.addOption(purge);
    // Before the application exists Qt's own options are still among the
    // arguments, so only an unattended run, which takes none of them, holds
    // to the parser's verdict.
    const bool parsed = parser.parse(arguments);

    if (parser.isSet(uninstall) || parser.isSet(purge)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        if (!parsed) {
            out << "setup: " << parser.errorText() << '\n';
            return 2;
        }
        if (!parser.isSet(uninstall)) {
            out << "setup: --purge goes with --uninstall\n";
            return 2;
        }
        if (parser.isSet(unattended)) {
            out << "setup: --uninstall and --unattended exclude each other\n";
            return 2;
        }
        if (!undecodable.isEmpty()) {
            out << "setup: " << undecodable.first()
                << " is not valid in this system's character encoding; setup will not remove "
                   "a folder of another name\n";
            return 2;
        }
        if (parser.isSet(target) && parser.value(target).isEmpty()) {
            out << "setup: --target needs a FOLDER\n";
            return 2;
        }
        const QString folder =
            parser.isSet(target)
                ? QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(target)))
                : setup::CUninstall::FindInstallFolder();
        CXdgDesktopShell shell;
        const std::unique_ptr<IDesktopWallpaper> desktopWallpaper =
            CreateDesktopWallpaper(CDesktopProgramFinder().Find());
        return setup::CUninstall(shell, setup::CUninstall::DefaultPlaces(folder), out,
                                 desktopWallpaper.get())
            .Run(parser.isSet(purge));
    }

    if (parser.isSet(unattended)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        if (!parsed) {
            out << "setup: " << parser.errorText() << '\n';
            return 2;
        }
        if (!undecodable.isEmpty()) {
            out << "setup: " << undecodable.first()
                << " is not valid in this system's character encoding; setup will not install "
                   "into a folder of another name\n";
            return 2;
        }
        // An empty folder would resolve to the current folder, which nobody chose.
        if (parser.value(target).isEmpty()) {
            out << "setup: --unattended needs --target FOLDER\n";
            return 2;
        }
        return setup::CUnattendedSetup::Run(parser.value(target), out);
    }

    PreferX11Platform();
    // The session check starts a web page, which shares its GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    parser.process(app);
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
