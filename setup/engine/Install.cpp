#include "setup/engine/Install.h"

#include "common/Failure.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "wizard/folders/SeedLists.h"

namespace {
void Tell(const InstallReport& report, const QString& step)
{
    if (report)
        report(step);
}

// One distribution file; its outcome, or the failure, goes to the report.
bool ExpandOne(CInstallEngine& engine, const QString& name, const InstallReport& report,
               QString& reason)
{
    const bool expanded = engine.ExpandFile(name, &reason);
    Tell(report,
         expanded ? QStringLiteral("Installed %1 in %2").arg(name, engine.TargetFolder()) : reason);
    return expanded;
}
} // namespace

bool Install(CInstallEngine& engine, const QString& installFolder, const InstallReport& report,
             QString* error)
{
    QString reason;
    bool done = engine.SetTarget(installFolder, &reason);
    if (!done)
        Tell(report, reason);
    for (int id = IDS_PROGRAM_FILE_FIRST; done && id <= IDS_PROGRAM_FILE_LAST; ++id)
        done = ExpandOne(engine, LoadSetupString(id), report, reason);

    for (int id = IDS_SAMPLE_FILE_FIRST; done && id <= IDS_SAMPLE_FILE_LAST; ++id) {
        const QString entry = LoadSetupString(id);
        const QString folder = installFolder + QLatin1Char('/') + CInstallEngine::FolderPart(entry);
        done = engine.SetTarget(folder, &reason);
        if (done)
            done = ExpandOne(engine, CInstallEngine::FilePart(entry), report, reason);
        else
            Tell(report, reason);
    }

    // The lists go in whatever happened to the files: the samples that did
    // arrive are then found at the wizard's first start.
    QString listsReason;
    if (WriteSeedLists(installFolder, installFolder, engine.WindowsFolder(), &listsReason)) {
        Tell(report, QStringLiteral("Wrote the folder lists in %1").arg(installFolder));
    } else {
        Tell(report, listsReason);
        if (done)
            reason = listsReason;
        done = false;
    }
    if (!done)
        return Fail(error, reason);

    if (!engine.SetTarget(installFolder, &reason)) {
        Tell(report, reason);
        return Fail(error, reason);
    }
    const int made =
        engine.CreateShortcuts(QLatin1String(kWizardProgram), QLatin1String(kShortcutName));
    if (made < 1) {
        reason = QStringLiteral("Unable to add shortcuts to desktop\n"
                                "You may need to do this manually\n");
        Tell(report, reason);
        return Fail(error, reason);
    }
    Tell(report,
         QStringLiteral("Made %1 launcher(s) for %2").arg(made).arg(QLatin1String(kShortcutName)));
    return true;
}
