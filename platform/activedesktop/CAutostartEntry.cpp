#include "platform/activedesktop/CAutostartEntry.h"

#include "common/SaveFile.h"
#include "platform/shell/CDesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool CAutostartEntry::Write(const QString& path, const QString& program)
{
    const QByteArray content = Content(program);
    if (content.isEmpty())
        return false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return SaveFileReplacing(path, content);
}

QByteArray CAutostartEntry::Content(const QString& program)
{
    if (!CDesktopEntry::IsPrintable(program))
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
            .arg(CDesktopEntry::QuoteExecArgument(program),
                 // Once the host is removed, a login finds no program here
                 // and starts nothing. A plain string value: only '\\' is
                 // escaped.
                 QString(program).replace(QLatin1Char('\\'), QLatin1String("\\\\")));
    return text.toUtf8();
}

QString CAutostartEntry::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/DeskHost.desktop");
}
