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
    // fields[0] is the state (field 3); parent is field 4, utime 14, stime 15.
    if (fields.size() < 13)
        return false;
    stat.parent = fields.at(1).toLongLong();
    stat.ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    return true;
}

qint64 ReadKilobytes(const QString& path, const QByteArray& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

QByteArray ReadRole(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QList<QByteArray> arguments = file.readAll().split('\0');
    for (const QByteArray& argument : arguments) {
        if (argument.startsWith("--type="))
            return argument.mid(7);
    }
    return QByteArrayLiteral("program");
}

} // namespace

CTreeUsage ReadTreeUsage(qint64 rootPid)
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
    CTreeUsage usage;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // In the tree when the root is among its ancestors.
        qint64 pid = it.key();
        for (int depth = 0; pid > 1 && pid != rootPid && depth < 64; ++depth)
            pid = all.value(pid).parent;
        if (pid != rootPid)
            continue;
        ++usage.processes;
        usage.cpuTicks += it.value().ticks;
        const QString base = QStringLiteral("/proc/%1/").arg(it.key());
        usage.rssBytes += ReadKilobytes(base + QStringLiteral("status"), "VmRSS:") * 1024;
        const QString rollup = base + QStringLiteral("smaps_rollup");
        usage.pssBytes += ReadKilobytes(rollup, "Pss:") * 1024;
        CProcessMemory member;
        member.pid = it.key();
        member.role = ReadRole(it.key());
        member.privateBytes =
            (ReadKilobytes(rollup, "Private_Clean:") + ReadKilobytes(rollup, "Private_Dirty:")) *
            1024;
        usage.members.append(member);
    }
    return usage;
}

qint64 TicksPerSecond()
{
    return sysconf(_SC_CLK_TCK);
}
