#pragma once

#include <QByteArray>
#include <QString>

class QFile;

// Readers of settings, lists, pages and help open only regular files: a FIFO
// would block the open or the read until some other program writes, and a
// device such as /dev/zero never ends.

// Opens `file` (its name set) for reading when it names a regular file,
// directly or through a link; false otherwise, without waiting on a FIFO.
bool OpenRegularFile(QFile& file);

// The whole content of the regular file at `path` when it holds at most
// `maxBytes` bytes. False, with the reason in `error` when given, for any
// other file, one that cannot be read, or a larger one.
bool ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes,
                     QString* error = nullptr);
