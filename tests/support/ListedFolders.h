#pragma once

#include "wizard/folders/CFolderList.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The folders of the list file at `path`, one "folder|display name" each, in
// the list's order; "<unreadable>" alone when the file cannot be loaded. For
// the tests that check what was seeded or saved (they link gb_folders).
inline QStringList ListedFolders(const QString& path)
{
    CFolderList list;
    if (!list.Load(path))
        return {QStringLiteral("<unreadable>")};
    QStringList folders;
    for (const FolderRecord& record : list.GetEntries())
        folders << QFile::decodeName(record.path) + QLatin1Char('|') +
                       QString::fromUtf8(record.name);
    return folders;
}
