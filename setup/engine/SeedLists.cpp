#include "setup/engine/SeedLists.h"

#include "common/DataFileNames.h"
#include "common/Failure.h"
#include "setup/engine/CInstallEngine.h"
#include "wizard/folders/CFolderList.h"

#include <QFile>

bool WriteFolderList(const QString& path, const QList<SeedFolder>& folders, QString* error)
{
    if (!CInstallEngine::RemoveLink(path, error))
        return false;
    CFolderList list;
    list.SetFilePath(path);
    QString reason;
    for (const SeedFolder& folder : folders) {
        if (list.Add(folder.path, folder.name, 0) < 0 && reason.isEmpty())
            reason = QStringLiteral("%1: the folder %2 does not fit the list")
                         .arg(path, QFile::decodeName(folder.path));
    }
    // The folders that fit are written all the same: the wizard shows what it can.
    QString saveReason;
    if (!list.Save(&saveReason))
        return Fail(error,
                    QStringLiteral("Cannot write the folder list %1: %2").arg(path, saveReason));
    return reason.isEmpty() || Fail(error, reason);
}

bool WriteSeedLists(const QString& installFolder, const QString& windowsFolder, QString* error)
{
    // The paths are the install folder as the user chose it with the sample
    // folder's name behind it, as the wizard will show them.
    const QByteArray folder = QFile::encodeName(installFolder);
    QString photosReason;
    const bool photos =
        WriteFolderList(CInstallEngine::JoinPath(installFolder, QLatin1String(kPhotoFoldersFile)),
                        {{folder + "/Sunsets", "Sunsets"},
                         {folder + "/Nature", "Nature"},
                         {folder + "/WFalls", "Waterfalls"}},
                        &photosReason);
    // The background list is written even when the photo list was not.
    QString backgroundsReason;
    const bool backgrounds = WriteFolderList(
        CInstallEngine::JoinPath(installFolder, QLatin1String(kBackgroundFoldersFile)),
        {{folder + "/Bkgnds1", "Light Patterns"},
         {folder + "/Bkgnds2", "Dark Patterns"},
         {QFile::encodeName(windowsFolder), "Windows Standard"}},
        &backgroundsReason);
    if (!photos)
        return Fail(error, photosReason);
    return backgrounds || Fail(error, backgroundsReason);
}
