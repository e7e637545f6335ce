#include "deskhost/CBackgroundClientFinder.h"

#include "common/UserProcesses.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <unistd.h>

namespace {

// The wallpaper programs of the wlroots compositors and Hyprland, each a
// client of the background layer that stays for the whole session.
const char* const kWallpaperPrograms[] = {"swaybg",      "wbg",     "hyprpaper",
                                          "swww-daemon", "wpaperd", "mpvpaper"};

bool IsWallpaperProgram(const QString& name)
{
    return std::any_of(std::begin(kWallpaperPrograms), std::end(kWallpaperPrograms),
                       [&name](const char* program) { return name == QLatin1String(program); });
}

// The value of `name` in an environment as /proc/PID/environ lists it.
QString EnvironmentValue(const QList<QByteArray>& environment, const QByteArray& name)
{
    const QByteArray prefix = name + '=';
    for (const QByteArray& entry : environment)
        if (entry.startsWith(prefix))
            return QString::fromLocal8Bit(entry.mid(prefix.size()));
    return QString();
}

} // namespace

CBackgroundClientFinder::CBackgroundClientFinder(QString procFolder, uint user, QString socket)
    : m_strProcFolder(std::move(procFolder)), m_nUser(user), m_strSocket(std::move(socket))
{}

CBackgroundClientFinder CBackgroundClientFinder::ForThisSession()
{
    return CBackgroundClientFinder(QStringLiteral("/proc"), getuid(),
                                   SocketPath(qEnvironmentVariable("WAYLAND_DISPLAY"),
                                              qEnvironmentVariable("XDG_RUNTIME_DIR")));
}

QString CBackgroundClientFinder::SocketPath(const QString& waylandDisplay,
                                            const QString& runtimeDir)
{
    const QString display = waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
    if (QDir::isAbsolutePath(display))
        return QDir::cleanPath(display);
    if (runtimeDir.isEmpty())
        return QString();
    return QDir::cleanPath(runtimeDir + QLatin1Char('/') + display);
}

std::optional<BackgroundClient> CBackgroundClientFinder::Find() const
{
    const QDir proc(m_strProcFolder);
    for (const qint64 pid : UserProcessIds(m_strProcFolder, m_nUser)) {
        const QString folder = proc.filePath(QString::number(pid));
        // A process that ended meanwhile has no name to read, and is passed over.
        QFile comm(folder + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
        if (IsWallpaperProgram(name) && IsOfThisSession(folder))
            return BackgroundClient{name, pid};
    }
    return std::nullopt;
}

bool CBackgroundClientFinder::IsOfThisSession(const QString& processFolder) const
{
    QFile file(processFolder + QStringLiteral("/environ"));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QList<QByteArray> environment = file.readAll().split('\0');
    // A process that is ending, or one the kernel hides, shows an empty
    // environment: nothing to tell by.
    if (environment.size() <= 1 && environment.value(0).isEmpty())
        return true;
    return SocketPath(EnvironmentValue(environment, "WAYLAND_DISPLAY"),
                      EnvironmentValue(environment, "XDG_RUNTIME_DIR")) == m_strSocket;
}
