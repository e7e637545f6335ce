#include "platform/activedesktop/CDeskHostLauncher.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts the program as a process of its own session, not our child, with
// none of our descriptors. The host outlives its starter by days; the
// wizard's web engine leaves its helpers' sockets open across exec, and a
// host holding them kept those helpers running after the wizard had ended.
// (QProcess::startDetached passes every inheritable descriptor on, and Qt
// 6.4 runs no child modifier for it.) True once the program runs.
bool StartAlone(const QString& program)
{
    const QByteArray path = QFile::encodeName(program);
    char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that are safe after fork in a threaded program.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild > 0)
            ::_exit(0);
        if (grandchild == 0) {
            // The web engine ignores SIGPIPE, which an exec would pass on.
            struct sigaction standard = {};
            standard.sa_handler = SIG_DFL;
            ::sigaction(SIGPIPE, &standard, nullptr);
            sigset_t none;
            ::sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
            ::execv(argv[0], argv);
        }
        const int failure = errno;
        (void)!::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    bool started = false;
    if (child > 0) {
        ::waitpid(child, nullptr, 0);
        int failure = 0;
        // The grandchild's report closes on exec: nothing read is a start.
        ssize_t got;
        do
            got = ::read(report[0], &failure, sizeof failure);
        while (got < 0 && errno == EINTR);
        started = got == 0;
    }
    ::close(report[0]);
    return started;
}

} // namespace

CDeskHostLauncher::CDeskHostLauncher(const QString& hostProgram, const QString& lockPath)
    : m_hostProgram(hostProgram), m_lockPath(lockPath)
{}

bool CDeskHostLauncher::EnsureRunning()
{
    if (IsRunning())
        return true;
    return !m_hostProgram.isEmpty() && StartAlone(m_hostProgram);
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
