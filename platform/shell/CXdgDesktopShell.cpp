#include "platform/shell/CXdgDesktopShell.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
QString DataFolder(const QString& below)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString folder = data + QLatin1Char('/') + below;
    return QDir().mkpath(folder) ? folder : QString();
}
} // namespace

QString CXdgDesktopShell::DesktopFolder() const
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QFileInfo info(desktop);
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

void CXdgDesktopShell::TrustLauncher(const QString& path)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty())
        return;
    QProcess process;
    process.start(gio, {QStringLiteral("set"), path, QStringLiteral("metadata::trusted"),
                        QStringLiteral("true")});
    if (!process.waitForFinished(5000))
        process.kill();
}
