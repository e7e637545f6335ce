#pragma once

#include "wizard/folders/CFolderList.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// A photo the photo page keeps: a picture file in a folder that the folder
// list Photos.dat in `dataFolder` names. Returns its full path, or an empty
// array when the fixture could not be written.
inline QByteArray MakeListedPhoto(const QString& dataFolder)
{
    const QString folder = dataFolder + QStringLiteral("/photos");
    const QString path = folder + QStringLiteral("/a.jpg");
    QFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write("jpg") != 3)
        return QByteArray();
    file.close();
    CFolderList list;
    list.Load(dataFolder + QStringLiteral("/Photos.dat"));
    if (list.FindPath(folder.toUtf8()) < 0 && list.Add(folder.toUtf8(), "photos", 0) < 0)
        return QByteArray();
    return list.Save() ? path.toUtf8() : QByteArray();
}
