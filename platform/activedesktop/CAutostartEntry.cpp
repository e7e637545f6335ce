#include "platform/activedesktop/CAutostartEntry.h"

#include "common/Failure.h"
#include "common/SaveFile.h"
#include "platform/shell/CDesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool CAutostartEntry::Write(const QString& path, const QString& program, QString* error)
{
    const QByteArray content = Content(program, error);
    if (content.isEmpty())
        return false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return Fail(error, QStringLiteral("Cannot make the folder ") + folder);
    return SaveFileReplacing(path, content, error);
}

QByteArray CAutostartEntry::Content(const QString& program, QString* error)
{
    const QString exec = CDesktopEntry::ExecValue(program, error);
    if (exec.isEmpty())
        return QByteArray();
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Glimmerbox Desktop\n"
                       "Comment=Shows the Glimmerbox photo slide show on the desktop\n"
                       "TryExec=%2\n"
                       "Exec=%1\n"
                       "NoDisplay=true\n"
                       "X-GNOME-Autostart-enabled=true\n")
            // Once the host is removed, a login finds no program here and
            // starts nothing.
            .arg(exec, CDesktopEntry::StringValue(program));
    return text.toUtf8();
}

QString CAutostartEntry::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/DeskHost.desktop");
}
