/*
 * Lists the numeric entries of a proc-style folder whose owner is the given user; folder order is
 * unspecified, so the ids are sorted numerically.
 */
#include "common/UserProcesses.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QList<qint64> UserProcessIds(const QString& procFolder, uint user)
{
    QList<qint64> pids;
    const QDir proc(procFolder);
    for (const QFileInfo& entry : proc.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const qint64 pid = entry.fileName().toLongLong(&isProcess);
        if (isProcess && entry.ownerId() == user)
            pids.append(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}
