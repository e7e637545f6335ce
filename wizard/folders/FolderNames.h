#pragma once

#include "wizard/folders/FolderRecord.h"

#include <QByteArray>

#include <functional>

// Display names of folders, UTF-8 bytes that must fit a folder record.
constexpr int kMaxFolderNameBytes = FolderRecord::kNameWidth - 1;

// At most `limit` bytes of `text`, never splitting a UTF-8 character.
QByteArray CutUtf8(const QByteArray& text, int limit);

// The name with the number at its end raised by one ("Sunsets" -> "Sunsets1",
// "Photos09" -> "Photos10"), worked on the digits so no length overflows; a
// name of digits only, or an empty one, comes back unchanged.
QByteArray RaiseTrailingNumber(const QByteArray& name);

// `name` cut to fit a record, or, when `taken` says another folder bears it,
// the first of its numbered forms that none bears. Each try takes a higher
// number, so the search ends once it passes the numbers in use.
QByteArray UniqueFolderName(const QByteArray& name,
                            const std::function<bool(const QByteArray&)>& taken);
