#include "common/ProgramFolder.h"
#include "setup/app/CUnattendedSetup.h"
#include "setup/app/SetupModules.h"
#include "setup/app/WindowSystemOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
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
    const QCommandLineOption help = parser.addHelpOption();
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
    // Qt's own options are still among the arguments here; the unattended
    // run and the uninstall take none of them and hold to this verdict.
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
        QString error;
        const RunSetupUninstallFunction runUninstall =
            LoadSetupUninstall(GetProgramFolder(), &error);
        if (runUninstall == nullptr) {
            out << "setup: the uninstall cannot be loaded from " << kSetupUninstallModule << ": "
                << error << '\n';
            return 1;
        }
        out.flush();
        return runUninstall(parser.isSet(target) ? QDir::cleanPath(QDir::current().absoluteFilePath(
                                                       parser.value(target)))
                                                 : QString(),
                            parser.isSet(purge));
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

    // The window's usage errors are told here too, before any window code:
    // without a display the window's application object would abort before
    // it could say what was wrong. Qt's own options are the application
    // object's, not the parser's.
    QTextStream out(stdout);
    const QStringList ownArguments = WithoutWindowSystemOptions(arguments);
    if (!parser.parse(ownArguments)) {
        out << "setup: " << parser.errorText() << '\n';
        return 2;
    }
    // The help, which needs an application object, ends the program here.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QCoreApplication app(argc, argv);
        parser.process(ownArguments);
    }
    if (!HasDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
        out << "setup: there is no display to show the installer's window on (neither DISPLAY "
               "nor WAYLAND_DISPLAY is set); setup --unattended --target FOLDER installs "
               "without a window\n";
        return 1;
    }
    QString error;
    const RunSetupWindowFunction runWindow = LoadSetupWindow(GetProgramFolder(), &error);
    if (runWindow == nullptr) {
        out << "setup: the installer's window cannot be loaded from " << kSetupWindowModule << ": "
            << error << "\nsetup --unattended --target FOLDER installs without it\n";
        return 1;
    }
    PreferX11Platform();
    return runWindow(argc, argv);
}
