// Marks one launcher as trusted, in a process of its own, so that a test can
// choose the session it runs in (with or without GVfs) before GLib picks its
// file system backend, which it does once per process.
//
//   MarkLauncher <launcher>
//
// Exits 0 when marked; otherwise prints the reason and exits 1.

#include "platform/shell/CXdgDesktopShell.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: MarkLauncher <launcher>\n";
        return 2;
    }
    CXdgDesktopShell shell;
    QString error;
    if (!shell.TrustLauncher(arguments.at(1), &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
