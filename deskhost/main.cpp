#include "deskhost/CDeskHostApp.h"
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
    parser.addOption(quit);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt's own options are still among the arguments here, so only a
    // command, which takes none of them, holds to the parser's verdict.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(quit)) {
        QCoreApplication app(argc, argv);
        NameApplication();
        if (!parsed) {
            QTextStream(stdout) << "DeskHost: " << parser.errorText() << '\n';
            return 2;
        }
        return Quit();
    }

    CDeskHostApp::PrepareProcess();
    QApplication app(argc, argv);
    NameApplication();
    parser.process(app);
    CDeskHostApp host(CDeskHostApp::DefaultPaths());
    if (!host.TakeInstance())
        return 0;
    host.Start();
    return app.exec();
}
