#include "setup/engine/Install.h"

#include "setup/engine/CInstallEngine.h"
#include "setup/engine/SeedLists.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"

namespace {
void Tell(const InstallReport& report, const QString& step)
{
    if (report)
        report(step);
}

// One distribution file; its outcome, or the failure, goes to the report.
int ExpandOne(CInstallEngine& engine, const QString& name, const InstallReport& report)
{
    const int result = engine.ExpandFile(name);
    Tell(report, result ? QStringLiteral("Installed %1 in %2").arg(name, engine.TargetFolder())
                        : engine.LastMessage());
    return result;
}
} // namespace

int Install(CInstallEngine& engine, const QString& installFolder, const InstallReport& report)
{
    int result = engine.SetTarget(installFolder);
    if (!result)
        Tell(report, engine.LastMessage());
    for (int id = IDS_PROGRAM_FILE_FIRST; result && id <= IDS_PROGRAM_FILE_LAST; ++id)
        result = ExpandOne(engine, LoadSetupString(id), report);

    for (int id = IDS_SAMPLE_FILE_FIRST; result && id <= IDS_SAMPLE_FILE_LAST; ++id) {
        const QString entry = LoadSetupString(id);
        const QString folder = installFolder + QLatin1Char('/') + CInstallEngine::FolderPart(entry);
        result = engine.SetTarget(folder);
        if (result)
            result = ExpandOne(engine, CInstallEngine::FilePart(entry), report);
        else
            Tell(report, engine.LastMessage());
    }

    WriteSeedLists(installFolder, engine.WindowsFolder());
    Tell(report, QStringLiteral("Wrote the folder lists in %1").arg(installFolder));

    if (result) {
        result = engine.SetTarget(installFolder);
        const int made =
            engine.CreateShortcuts(QLatin1String(kWizardProgram), QLatin1String(kShortcutName));
        if (made < 1) {
            result = 0;
            engine.SetLastMessage(QStringLiteral("Unable to add shortcuts to desktop\n"
                                                 "You may need to do this manually\n"));
        }
        Tell(report, made < 1 ? engine.LastMessage()
                              : QStringLiteral("Made %1 launcher(s) for %2")
                                    .arg(made)
                                    .arg(QLatin1String(kShortcutName)));
    }
    return result;
}
