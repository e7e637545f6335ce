#pragma once

#include <QList>
#include <QString>

// The process ids of `user`'s processes in a folder laid out as /proc, in
// ascending order. A process that ends while the folder is read may still
// be listed; its files then no longer open.
QList<qint64> UserProcessIds(const QString& procFolder, uint user);
