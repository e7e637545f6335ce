#include "CUnattendedSetup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Installs Glimmerbox from this folder."));
    parser.addHelpOption();
    const QCommandLineOption target(QStringLiteral("target"),
                                    QStringLiteral("Install into <folder>."),
                                    QStringLiteral("folder"));
    const QCommandLineOption unattended(QStringLiteral("unattended"),
                                        QStringLiteral("Install without a window and print "
                                                       "each step; needs --target."));
    parser.addOption(target);
    parser.addOption(unattended);

    QCoreApplication app(argc, argv);
    parser.process(app);
    QTextStream out(stdout);
    if (!parser.isSet(unattended) || !parser.isSet(target)) {
        out << "setup: the installer's window is not built yet; use --target FOLDER "
               "--unattended\n";
        return 2;
    }
    return CUnattendedSetup::Run(parser.value(target), out);
}
