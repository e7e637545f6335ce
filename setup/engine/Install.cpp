#include "setup/engine/Install.h"

#include "common/Failure.h"
#include "setup/engine/CInstallEngine.h"
#include "setup/resources/SetupIds.h"
#include "setup/resources/SetupStrings.h"
#include "wizard/folders/SeedLists.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {
void Tell(const InstallReport& report, const QString& step)
{
    if (report)
        report(step);
}

// One distribution file, staged; the step to tell once it is in place goes
// to `staged`.
bool StageOne(CInstallEngine& engine, const QString& name, QStringList& staged, QString& reason)
{
    if (!engine.StageFile(name, &reason))
        return false;
    staged.append(QStringLiteral("Installed %1 in %2").arg(name, engine.TargetFolder()));
    return true;
}

// Stages `entry`, a distribution name with a folder part, into that folder
// of the install folder.
bool StageInFolder(CInstallEngine& engine, const QString& installFolder, const QString& entry,
                   QStringList& staged, QString& reason)
{
    const QString folder = installFolder + QLatin1Char('/') + CInstallEngine::FolderPart(entry);
    return engine.SetTarget(folder, &reason) &&
           StageOne(engine, CInstallEngine::FilePart(entry), staged, reason);
}
} // namespace

bool Install(CInstallEngine& engine, const QString& installFolder, const InstallReport& report,
             QString* error)
{
    QString reason;
    QStringList staged;
    bool done = engine.SetTarget(installFolder, &reason);
    for (int id = IDS_PROGRAM_FILE_FIRST; done && id <= IDS_PROGRAM_FILE_LAST; ++id)
        done = StageOne(engine, LoadSetupString(id), staged, reason);

    for (int id = IDS_SAMPLE_FILE_FIRST; done && id <= IDS_SAMPLE_FILE_LAST; ++id)
        done = StageInFolder(engine, installFolder, LoadSetupString(id), staged, reason);
    for (int id = IDS_SUPPORT_FILE_FIRST; done && id <= IDS_SUPPORT_FILE_LAST; ++id) {
        const QString entry = LoadSetupString(id);
        const QFileInfo source(engine.SourceFolder() + QLatin1Char('/') +
                               CInstallEngine::FilePart(entry));
        if (!source.exists() && !source.isSymLink()) {
            staged.append(
                QStringLiteral("Left out %1: this distribution was built without it").arg(entry));
            continue;
        }
        done = StageInFolder(engine, installFolder, entry, staged, reason);
    }
    // The files written before a failure go in place as well, as they would
    // one by one. Each is told as installed only once it is, and a failure
    // after the files that came before it.
    QString commitReason;
    const bool committed = engine.CommitFiles(&commitReason);
    if (committed) {
        for (const QString& step : std::as_const(staged))
            Tell(report, step);
    }
    if (!done)
        Tell(report, reason);
    if (!committed) {
        Tell(report, commitReason);
        if (done)
            reason = commitReason;
        done = false;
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
    const int made = engine.CreateShortcuts(
        QLatin1String(kWizardProgram), QLatin1String(kShortcutName), QLatin1String(kHostProgram));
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

QString DefaultInstallFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/DeskReel");
}
