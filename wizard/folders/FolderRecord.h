#pragma once

#include <QtGlobal>

#include <cstddef>

// One folder of a folder list, exactly as it is stored in Photos.dat and
// BkGnds.dat: the record is copied and written as a whole. Text fields are
// UTF-8 bytes, zero-terminated; bytes after the zero mean nothing.
struct FolderRecord
{
    static constexpr int kPathWidth = 260;
    static constexpr int kNameWidth = 60;

    char path[kPathWidth]; // full folder path, no trailing '/' except the root "/"
    char name[kNameWidth]; // display name in the trees; empty in search results
    quint32 item;          // the folder manager's tree item while it is open; little-endian on disk
};

static_assert(sizeof(FolderRecord) == 324, "a folder record is stored as 324 bytes");
static_assert(offsetof(FolderRecord, name) == 260, "name follows the path field");
static_assert(offsetof(FolderRecord, item) == 320, "item follows the name field");
