/*
 * Finds the freedesktop folders through QStandardPaths and passes launcher trust on to
 * CLauncherTrust. The programs and icon folders are created when asked for; the desktop folder
 * never is.
 */
#include "platform/shell/CXdgDesktopShell.h"

#include "platform/shell/CLauncherTrust.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString DataFolder(const QString& below)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString folder = data + QLatin1Char('/') + below;
    // Empty when mkpath fails, the same result callers get when there is no data location.
    return QDir().mkpath(folder) ? folder : QString();
}
} // namespace

QString CXdgDesktopShell::DesktopFolder() const
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QFileInfo info(desktop);
    // Canonical paths are compared, so a desktop folder that resolves to the home folder, through
    // a symbolic link or a setting naming home, counts as none.
    if (desktop.isEmpty() || !info.isDir() ||
        info.canonicalFilePath() == QFileInfo(QDir::homePath()).canonicalFilePath())
        return QString();
    return desktop;
}

QString CXdgDesktopShell::ProgramsFolder() const
{
    return DataFolder(QStringLiteral("applications"));
}

QString CXdgDesktopShell::IconFolder() const
{
    return DataFolder(QStringLiteral("icons/hicolor/scalable/apps"));
}

bool CXdgDesktopShell::TrustLauncher(const QString& path, QString* error)
{
    return CLauncherTrust::Mark(path, error);
}
