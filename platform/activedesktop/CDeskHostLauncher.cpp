#include "platform/activedesktop/CDeskHostLauncher.h"

#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

CDeskHostLauncher::CDeskHostLauncher(const QString& hostProgram, const QString& lockPath)
    : m_hostProgram(hostProgram), m_lockPath(lockPath)
{}

bool CDeskHostLauncher::EnsureRunning()
{
    if (IsRunning())
        return true;
    return !m_hostProgram.isEmpty() && QProcess::startDetached(m_hostProgram, QStringList());
}

bool CDeskHostLauncher::IsRunning() const
{
    QLockFile lock(m_lockPath);
    // A host holds its lock for days; only a dead owner makes it stale.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

QString CDeskHostLauncher::FindHost(const QString& programFolder)
{
    const QString name = QString::fromLatin1(kHostName);
    if (!programFolder.isEmpty()) {
        const QFileInfo beside(programFolder + name);
        if (beside.isFile() && beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

QString CDeskHostLauncher::InstanceLockPath()
{
    return SessionPath(QStringLiteral(".lock"));
}

QString CDeskHostLauncher::CommandSocketPath()
{
    return SessionPath(QStringLiteral(".sock"));
}

QString CDeskHostLauncher::SessionPath(const QString& suffix)
{
    QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        display = qgetenv("WAYLAND_DISPLAY");
    QString tag;
    for (const char c : display) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-' || c == '_')
            tag += QLatin1Char(c);
    }
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/Glimmerbox-DeskHost-") + tag + suffix;
}
