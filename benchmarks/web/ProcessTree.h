#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// One process of a tree: what it is and the memory only it holds.
struct CProcessMemory
{
    qint64 pid = 0;
    QByteArray role;         // the engine's --type of a helper, else "program"
    qint64 privateBytes = 0; // private clean and dirty pages
};

// Resource use of a process and all its descendants (a web engine program
// runs its pages in helper processes), read from /proc.
struct CTreeUsage
{
    qint64 cpuTicks = 0; // user and system time, in clock ticks
    qint64 rssBytes = 0; // resident set, summed (shared pages counted in each)
    qint64 pssBytes = 0; // proportional set, summed (shared pages split)
    int processes = 0;
    QList<CProcessMemory> members;
};

CTreeUsage ReadTreeUsage(qint64 rootPid);

// Clock ticks per second.
qint64 TicksPerSecond();
