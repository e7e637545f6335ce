#include "deskhost/CDeskHostApp.h"
#include "deskhost/DeskHostLog.h"
#include "deskhost/SlideShowSwitch.h"
#include "platform/activedesktop/CActiveDesktopState.h"
#include "platform/activedesktop/CDeskHostLauncher.h"
#include "platform/activedesktop/HostCommands.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

namespace {
void NameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorval Software"));
    QCoreApplication::setApplicationName(QString::fromLatin1(CDeskHostLauncher::kHostName));
}

// Ends this session's host, if one runs; never starts one.
int Quit()
{
    QTextStream out(stdout);
    bool wasRunning = false;
    QString error;
    if (!QuitDeskHost(CDeskHostLauncher::CommandSocketPath(), CDeskHostLauncher::InstanceLockPath(),
                      wasRunning, &error)) {
        out << "DeskHost: " << error << '\n';
        return 1;
    }
    out << (wasRunning ? "DeskHost: the desktop host has ended\n"
                       : "DeskHost: no desktop host was running\n");
    return 0;
}

// Turns the slide show on or off as "View As Web Page" does; a running host
// follows the state file. Never a second host: only `--on` with none running
// goes on to start one.
bool Switch(bool on, int& exitCode)
{
    QTextStream out(stdout);
    QString error;
    if (!SwitchSlideShow(CActiveDesktopState::DefaultPath(), on, &error)) {
        out << "DeskHost: " << error << '\n';
        exitCode = 1;
        return false;
    }
    out << (on ? "DeskHost: the slide show is on\n" : "DeskHost: the slide show is off\n");
    exitCode = 0;
    return on && !CDeskHostLauncher(QString(), CDeskHostLauncher::InstanceLockPath()).IsRunning();
}
} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows the Glimmerbox slide show on the desktop."));
    parser.addHelpOption();
    const QCommandLineOption quit(
        QStringLiteral("quit"),
        QStringLiteral("End the desktop host of this session, if one runs."));
    const QCommandLineOption on(QStringLiteral("on"),
                                QStringLiteral("Turn the slide show on, starting the desktop "
                                               "host if none runs."));
    const QCommandLineOption off(QStringLiteral("off"), QStringLiteral("Turn the slide show off."));
    parser.addOptions({quit, on, off});
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt's own options are still among the arguments here, so only a
    // command, which takes none of them, holds to the parser's verdict.
    const bool parsed = parser.parse(arguments);
    const int commands = int(parser.isSet(quit)) + int(parser.isSet(on)) + int(parser.isSet(off));
    if (commands > 0) {
        QCoreApplication app(argc, argv);
        NameApplication();
        if (!parsed || commands > 1) {
            QTextStream(stdout) << "DeskHost: "
                                << (parsed ? QStringLiteral("--quit, --on and --off go alone")
                                           : parser.errorText())
                                << '\n';
            return 2;
        }
        if (parser.isSet(quit))
            return Quit();
        int exitCode = 0;
        if (!Switch(parser.isSet(on), exitCode))
            return exitCode;
    }

    if (CDeskHostApp::PrepareProcess().system == EHostWindowSystem::None)
        return 1;
    QApplication app(argc, argv);
    NameApplication();
    LogWaylandConnectionEnd();
    parser.process(app);
    CDeskHostApp host(CDeskHostApp::DefaultPaths());
    if (!host.TakeInstance())
        return 0;
    host.Start();
    return app.exec();
}
