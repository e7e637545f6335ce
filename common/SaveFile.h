#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

// Writes the file at `path` through a temporary file in the same folder that
// replaces the old file only once every byte has reached the disk, so a full
// disk or a crash mid-way leaves the old file byte for byte as it was. `write`
// fills the device; when it returns false nothing is replaced. Only a regular
// file (or a new one) is replaced: a path naming a device, a FIFO or a folder,
// directly or through a link, is refused rather than swapped for a file.
// `error`, when given, gets the reason of a failure.
bool SaveFileReplacing(const QString& path, const std::function<bool(QIODevice&)>& write,
                       QString* error = nullptr);

// Removes a symbolic link standing at `path`, so that writing there makes a
// file of its own instead of changing whatever the link points at (a save
// through QSaveFile writes to the link's target); true when no link is left
// there.
bool RemoveSymbolicLink(const QString& path, QString* error = nullptr);

// The same with the whole content at hand.
bool SaveFileReplacing(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Writes all of `bytes` to `device`, for the `write` of SaveFileReplacing.
// A write the disk cuts short is tried again for the rest, which fails with
// the system's reason (a full disk) on the device instead of none.
bool WriteAll(QIODevice& device, QByteArrayView bytes);
