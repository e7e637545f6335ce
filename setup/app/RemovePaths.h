#pragma once

#include <QString>

namespace setup {

// What became of one path the uninstaller looked at.
enum class ERemoval
{
    Removed,
    Absent, // nothing was there
    Kept    // a folder that still holds something
};

// Removes the file or link at `path`, a link as itself and never what it
// points to. A folder there is not the file that was installed, and fails.
bool RemoveFileOrLink(const QString& path, ERemoval& outcome, QString* error = nullptr);

// Removes the folder at `path` when it is empty; one that still holds
// something is kept. A link there is no folder of ours, and fails.
bool RemoveFolderIfEmpty(const QString& path, ERemoval& outcome, QString* error = nullptr);

// Removes the folder `path` with all it holds, links as links. Only for the
// folders the programs made for themselves, never one the user named.
bool RemoveOwnFolder(const QString& path, ERemoval& outcome, QString* error = nullptr);

} // namespace setup
