/*
 * Command-line front end. It expects exactly a source and a target after the program name and
 * packs them through CSzddPacker::PackFile. It exits with 2 on wrong usage, 1 with the reason on
 * stderr when packing fails, and 0 on success.
 */
#include "setup/packer/CSzddPacker.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

// szddpack SOURCE TARGET: packs one file for the distribution.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: szddpack SOURCE TARGET\n";
        return 2;
    }
    QString error;
    if (!CSzddPacker::PackFile(args.at(1), args.at(2), &error)) {
        err << "szddpack: " << error << '\n';
        return 1;
    }
    return 0;
}
