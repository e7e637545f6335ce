#include "benchmarks/web/ProcessTree.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <unistd.h>

namespace {

struct CProcStat
{
    qint64 parent = 0;
    qint64 ticks = 0;
};

// Fields of /proc/<pid>/stat after the command name, which is in brackets
// and may itself hold blanks and brackets.
bool ReadStat(qint64 pid, CProcStat& stat)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    // fields[0] is the state (field 3); parent is field 4, utime 14, stime
    // 15, and the same of its children that have ended 16 and 17: a peer
    // that sets a photo with a process per change leaves no process behind
    // to read.
    if (fields.size() < 15)
        return false;
    stat.parent = fields.at(1).toLongLong();
    stat.ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong() +
                 fields.at(13).toLongLong() + fields.at(14).toLongLong();
    return true;
}

// The "Key: <n> kB" lines of a /proc file, in kilobytes by key (with its colon).
QHash<QByteArray, qint64> ReadKilobytes(const QString& path)
{
    QHash<QByteArray, qint64> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0)
            values.insert(line.left(colon + 1),
                          line.mid(colon + 1).trimmed().split(' ').first().toLongLong());
    }
    return values;
}

QList<QByteArray> ReadArguments(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\0');
}

QByteArray ReadRole(qint64 pid)
{
    const QList<QByteArray> arguments = ReadArguments(pid);
    for (const QByteArray& argument : arguments) {
        if (argument.startsWith("--type="))
            return argument.mid(7);
    }
    return QByteArrayLiteral("program");
}

QHash<qint64, CProcStat> ReadAllStats()
{
    QHash<qint64, CProcStat> all;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        CProcStat stat;
        if (numeric && ReadStat(pid, stat))
            all.insert(pid, stat);
    }
    return all;
}

// True when the root is among the process's ancestors, or is the process.
bool InTree(const QHash<qint64, CProcStat>& all, qint64 pid, qint64 rootPid)
{
    for (int depth = 0; pid > 1 && pid != rootPid && depth < 64; ++depth)
        pid = all.value(pid).parent;
    return pid == rootPid;
}

} // namespace

CTreeUsage ReadTreeUsage(qint64 rootPid)
{
    const QHash<qint64, CProcStat> all = ReadAllStats();
    CTreeUsage usage;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!InTree(all, it.key(), rootPid))
            continue;
        ++usage.processes;
        usage.cpuTicks += it.value().ticks;
        const QString base = QStringLiteral("/proc/%1/").arg(it.key());
        usage.rssBytes += ReadKilobytes(base + QStringLiteral("status")).value("VmRSS:") * 1024;
        const QHash<QByteArray, qint64> rollup =
            ReadKilobytes(base + QStringLiteral("smaps_rollup"));
        usage.pssBytes += rollup.value("Pss:") * 1024;
        usage.pssMemoryBytes += (rollup.value("Pss_Anon:") + rollup.value("Pss_Shmem:")) * 1024;
        CProcessMemory member;
        member.pid = it.key();
        member.role = ReadRole(it.key());
        member.privateDirtyBytes = rollup.value("Private_Dirty:") * 1024;
        member.privateCleanBytes = rollup.value("Private_Clean:") * 1024;
        usage.members.append(member);
    }
    return usage;
}

int CountOtherEngineHelpers(qint64 rootPid)
{
    const QHash<qint64, CProcStat> all = ReadAllStats();
    int helpers = 0;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (InTree(all, it.key(), rootPid))
            continue;
        const QList<QByteArray> arguments = ReadArguments(it.key());
        if (!arguments.isEmpty() && arguments.first().endsWith("QtWebEngineProcess"))
            ++helpers;
    }
    return helpers;
}

qint64 TicksPerSecond()
{
    return sysconf(_SC_CLK_TCK);
}
