#pragma once

#include <QList>
#include <QtGlobal>

// Resource use of a process and all its descendants (a web engine program
// runs its pages in helper processes), read from /proc.
struct CTreeUsage
{
    qint64 cpuTicks = 0; // user and system time, in clock ticks
    qint64 rssBytes = 0; // resident set, summed (shared pages counted in each)
    qint64 pssBytes = 0; // proportional set, summed (shared pages split)
    int processes = 0;
};

CTreeUsage ReadTreeUsage(qint64 rootPid);

// Clock ticks per second.
qint64 TicksPerSecond();
