#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// One process of a tree: what it is and the memory only it holds.
struct CProcessMemory
{
    qint64 pid = 0;
    QByteArray role; // the engine's --type of a helper, else "program"
    // Pages this process alone has written: its heap, scripts, decoded
    // images. What it costs the machine, and what a leak makes grow.
    qint64 privateDirtyBytes = 0;
    // Unwritten pages of files (the engine's libraries) that no other process
    // maps at the moment: they turn shared and back as other programs using
    // the engine start and end, whatever this one does.
    qint64 privateCleanBytes = 0;
};

// Resource use of a process and all its descendants (a web engine program
// runs its pages in helper processes), read from /proc.
struct CTreeUsage
{
    // User and system time, in clock ticks, with that of the children the
    // tree's processes have ended and waited for.
    qint64 cpuTicks = 0;
    qint64 rssBytes = 0; // resident set, summed (shared pages counted in each)
    qint64 pssBytes = 0; // proportional set, summed (shared pages split)
    // The part of it in memory, not in files: anonymous and shared memory,
    // which only the tree's own processes map. The rest, the libraries, is
    // split with every other program on the machine that maps them too.
    qint64 pssMemoryBytes = 0;
    int processes = 0;
    QList<CProcessMemory> members;
};

CTreeUsage ReadTreeUsage(qint64 rootPid);

// Web engine helper processes running outside the tree: each of them shares
// the engine's libraries with it, and so lowers its proportional set.
int CountOtherEngineHelpers(qint64 rootPid);

// Clock ticks per second.
qint64 TicksPerSecond();
