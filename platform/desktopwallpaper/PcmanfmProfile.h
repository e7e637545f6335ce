#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// pcmanfm keeps its desktop's settings per configuration profile
// (~/.config/pcmanfm/<profile>/); an LXDE session starts the desktop with
// "--profile LXDE", a plain one with none, which is "default".

// The profile of the first `pcmanfm --desktop` among `commandLines` (each a
// process's arguments, the program first); "default" when that names none or
// no such process is there.
QString PcmanfmProfileOf(const QList<QStringList>& commandLines);

// The command lines of this user's processes, as `procFolder` (/proc) lists
// them.
QList<QStringList> UserCommandLines(const QString& procFolder = QStringLiteral("/proc"));
