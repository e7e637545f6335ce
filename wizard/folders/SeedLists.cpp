#include "wizard/folders/SeedLists.h"

#include "common/DataFileNames.h"
#include "common/Failure.h"
#include "common/SaveFile.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CFolderList.h"

#include <QFile>
#include <QFileInfo>

namespace {
QString ListPath(const QString& folder, const char* fileName)
{
    return QFile::decodeName(CFileFinder::JoinPath(QFile::encodeName(folder), fileName));
}
} // namespace

bool WriteFolderList(const QString& path, const QList<SeedFolder>& folders, QString* error)
{
    if (!RemoveSymbolicLink(path, error))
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

bool WriteSeedLists(const QString& listFolder, const QString& samplesFolder,
                    const QString& windowsFolder, QString* error)
{
    // The paths are the samples folder as it was given, with the sample
    // folder's name behind it, as the wizard will show them.
    const QByteArray samples = QFile::encodeName(samplesFolder);
    QString photosReason;
    const bool photos = WriteFolderList(ListPath(listFolder, kPhotoFoldersFile),
                                        {{samples + "/Sunsets", "Sunsets"},
                                         {samples + "/Nature", "Nature"},
                                         {samples + "/WFalls", "Waterfalls"}},
                                        &photosReason);
    // The background list is written even when the photo list was not.
    QString backgroundsReason;
    const bool backgrounds =
        WriteFolderList(ListPath(listFolder, kBackgroundFoldersFile),
                        {{samples + "/Bkgnds1", "Light Patterns"},
                         {samples + "/Bkgnds2", "Dark Patterns"},
                         {QFile::encodeName(windowsFolder), "Windows Standard"}},
                        &backgroundsReason);
    if (!photos)
        return Fail(error, photosReason);
    return backgrounds || Fail(error, backgroundsReason);
}

QString SystemWallpaperFolder()
{
    const QString folder = QStringLiteral("/usr/share/backgrounds");
    return QFileInfo(folder).isDir() ? folder : QString();
}
