/*
 * Creates a user's first photo and background lists and finds a system wallpaper folder.
 * WriteSeedLists builds fixed sample entries under the samples folder and hands each list to
 * WriteFolderList, which adds the entries to a CFolderList and saves it. SystemWallpaperFolder
 * tries the roots in turn through FirstFolderWithBackgrounds, which looks one level deep.
 */
#include "wizard/folders/SeedLists.h"

#include "common/DataFileNames.h"
#include "common/Failure.h"
#include "common/SaveFile.h"
#include "wizard/folders/CFileFinder.h"
#include "wizard/folders/CFolderList.h"
#include "wizard/folders/PictureMasks.h"

#include <QFile>

namespace {
QString ListPath(const QString& folder, const char* fileName)
{
    // The folder is encoded to file-name bytes so that JoinPath can append the byte file name; the
    // result is then decoded back to a QString.
    return QFile::decodeName(CFileFinder::JoinPath(QFile::encodeName(folder), fileName));
}

bool HoldsBackgrounds(const QByteArray& folder)
{
    CFileFinder finder(folder);
    QByteArray name;
    // The first entry matching the background mask is enough; the result is false when SetMask
    // fails or no entry matches.
    return finder.SetMask(kBackgroundMask, false) && finder.Next(name);
}

QByteArray FirstFolderWithBackgrounds(const QByteArray& root)
{
    if (HoldsBackgrounds(root))
        return root;
    CFileFinder finder(root);
    // Name order makes the chosen folder the same from run to run for the same contents.
    finder.SetOrder(CFileFinder::Order::Name);
    QByteArray name;
    // Only entries directly under the root are tried; nothing deeper is searched.
    if (finder.SetMask("*", true)) {
        while (finder.Next(name)) {
            const QByteArray folder = CFileFinder::JoinPath(root, name);
            if (HoldsBackgrounds(folder))
                return folder;
        }
    }
    return QByteArray();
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
        // Add returns a negative value for a folder that does not fit; only the first such folder
        // is named in the reason.
        if (list.Add(folder.path, folder.name, 0) < 0 && reason.isEmpty())
            reason = QStringLiteral("%1: the folder %2 does not fit the list")
                         .arg(path, QFile::decodeName(folder.path));
    }
    // The folders that fit are written all the same: the wizard shows what it can.
    QString saveReason;
    // A failed save is reported ahead of any fit reason.
    if (!list.Save(&saveReason))
        return Fail(error,
                    QStringLiteral("Cannot write the folder list %1: %2").arg(path, saveReason));
    // This is true when every folder fit; otherwise the first misfit goes to Fail.
    return reason.isEmpty() || Fail(error, reason);
}

bool WriteSeedLists(const QString& listFolder, const QString& samplesFolder,
                    const QString& systemFolder, QString* error)
{
    // The paths are the samples folder as it was given, with the sample
    // folder's name behind it, as the wizard will show them.
    const QByteArray samples = QFile::encodeName(samplesFolder);
    // Each list keeps its own reason, so a failure in the first cannot stop the second from being
    // written.
    QString photosReason;
    const bool photos = WriteFolderList(ListPath(listFolder, kPhotoFoldersFile),
                                        {{samples + "/Sunsets", "Sunsets"},
                                         {samples + "/Nature", "Nature"},
                                         {samples + "/WFalls", "Waterfalls"}},
                                        &photosReason);
    // The background list is written even when the photo list was not.
    QList<SeedFolder> backgroundFolders = {{samples + "/Bkgnds1", "Light Patterns"},
                                           {samples + "/Bkgnds2", "Dark Patterns"}};
    // A record without a folder would only show "No Backgrounds Found!".
    if (!systemFolder.isEmpty())
        backgroundFolders.append({QFile::encodeName(systemFolder), "System Backgrounds"});
    QString backgroundsReason;
    const bool backgrounds = WriteFolderList(ListPath(listFolder, kBackgroundFoldersFile),
                                             backgroundFolders, &backgroundsReason);
    // When both lists fail, the photo list's reason is the one reported.
    if (!photos)
        return Fail(error, photosReason);
    return backgrounds || Fail(error, backgroundsReason);
}

QStringList SystemWallpaperRoots()
{
    return {QStringLiteral("/usr/share/backgrounds"), QStringLiteral("/usr/share/wallpapers")};
}

QString SystemWallpaperFolder(const QStringList& roots)
{
    for (const QString& root : roots) {
        const QByteArray folder = FirstFolderWithBackgrounds(QFile::encodeName(root));
        if (!folder.isEmpty())
            return QFile::decodeName(folder);
    }
    return QString();
}
