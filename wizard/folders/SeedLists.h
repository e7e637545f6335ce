#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One folder of a first folder list: its path and display name.
struct SeedFolder
{
    QByteArray path;
    QByteArray name;
};

// Writes `folders` as the folder list file `path`, replacing it, in the
// wizard's own list format and through its own list writer. False when the
// file could not be written, or a path does not fit a record (the file then
// holds the folders that fit).
bool WriteFolderList(const QString& path, const QList<SeedFolder>& folders,
                     QString* error = nullptr);

// Writes the wizard's photo and background lists into `listFolder`, so the
// sample folders under `samplesFolder` appear at its first start. The
// installer keeps both in the install folder; a system-wide install keeps
// the lists in each user's data folder and the samples in one shared place.
// The background list's third folder is `windowsFolder`, the system's
// wallpapers (empty when none). Both lists are tried; true only when both
// were written, else the reason of the first that was not.
bool WriteSeedLists(const QString& listFolder, const QString& samplesFolder,
                    const QString& windowsFolder, QString* error = nullptr);

// The system's own wallpaper folder, empty when there is none.
QString SystemWallpaperFolder();
