#pragma once

#include <QByteArray>
#include <QString>

// The whole file, or nothing when it cannot be read.
QByteArray ReadAll(const QString& path);
// Creates or replaces the file with exactly `bytes`.
bool WriteAll(const QString& path, const QByteArray& bytes);
