#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
// The background list's third folder is `systemFolder`, the system's own
// background pictures (see SystemWallpaperFolder); the list has only the
// two sample folders when it is empty. Both lists are tried; true only when
// both were written, else the reason of the first that was not.
bool WriteSeedLists(const QString& listFolder, const QString& samplesFolder,
                    const QString& systemFolder, QString* error = nullptr);

// Where the desktops install their background pictures, in the order they
// are searched.
QStringList SystemWallpaperRoots();

// The first folder that directly holds background pictures: each root
// itself, then its subfolders in name order, root by root. Empty when there
// is none. The roots usually hold only one folder per picture set, which is
// why their subfolders are looked into.
QString SystemWallpaperFolder(const QStringList& roots = SystemWallpaperRoots());
