#include "setup/engine/SeedLists.h"

#include "common/DataFileNames.h"
#include "setup/engine/CInstallEngine.h"
#include "wizard/folders/CFolderList.h"

#include <QFile>

bool WriteFolderList(const QString& path, const QList<SeedFolder>& folders)
{
    CFolderList list;
    list.SetFilePath(path);
    bool complete = true;
    for (const SeedFolder& folder : folders)
        complete = list.Add(folder.path, folder.name, 0) >= 0 && complete;
    return list.Save() && complete;
}

void WriteSeedLists(const QString& installFolder, const QString& windowsFolder)
{
    // The paths are the install folder as the user chose it with the sample
    // folder's name behind it, as the wizard will show them.
    const QByteArray folder = QFile::encodeName(installFolder);
    WriteFolderList(CInstallEngine::JoinPath(installFolder, QLatin1String(kPhotoFoldersFile)),
                    {{folder + "/Sunsets", "Sunsets"},
                     {folder + "/Nature", "Nature"},
                     {folder + "/WFalls", "Waterfalls"}});
    WriteFolderList(CInstallEngine::JoinPath(installFolder, QLatin1String(kBackgroundFoldersFile)),
                    {{folder + "/Bkgnds1", "Light Patterns"},
                     {folder + "/Bkgnds2", "Dark Patterns"},
                     {QFile::encodeName(windowsFolder), "Windows Standard"}});
}
