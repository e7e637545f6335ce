#include "setup/app/CUnattendedSetup.h"

#include "common/ProgramFolder.h"
#include "platform/files/CSzddExpander.h"
#include "platform/shell/CXdgDesktopShell.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/engine/Install.h"
#include "wizard/folders/SeedLists.h"

#include <QDir>
#include <QTextStream>

namespace setup {

int CUnattendedSetup::Run(const QString& target, QTextStream& out)
{
    // A relative folder would name another place once the wizard runs from
    // elsewhere; the lists must hold the folder as it will be found.
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(target));
    CSzddExpander expander;
    CXdgDesktopShell shell;
    CInstallEngine engine(expander, shell, GetProgramFolder(), SystemWallpaperFolder());
    out << "Installing Glimmerbox from " << engine.SourceFolder() << " into " << folder << '\n';
    out.flush();
    QString error;
    const bool installed = Install(
        engine, folder,
        [&out](const QString& step) {
            out << "  " << QString(step).replace(QLatin1Char('\n'), QLatin1String("\n  ")).trimmed()
                << '\n';
            out.flush();
        },
        &error);
    if (installed)
        out << "Glimmerbox was installed in " << folder << '\n';
    else
        out << "Glimmerbox could not be completely installed: " << error.trimmed() << '\n';
    return installed ? 0 : 1;
}

} // namespace setup
