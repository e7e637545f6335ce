/*
 * Builds, writes and reads back the autostart desktop entry for the desktop host. Content puts the
 * program's Exec value, and its escaped path as TryExec, into a fixed entry. Write skips the disk
 * when the file already holds exactly that text. Program reads the TryExec line back and undoes
 * the escapes.
 */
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
    // Empty content means ExecValue refused the path, and its reason is already in error.
    if (content.isEmpty())
        return false;
    QFile existing(path);
    // A file with identical bytes is left alone, so repeated runs do not rewrite it.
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

QString CAutostartEntry::Program(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray key = "TryExec=";
    while (!file.atEnd()) {
        // Only the first TryExec line counts, and its trailing newline is dropped first.
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (!line.startsWith(key))
            continue;
        // The string value escapes that Content wrote, undone.
        const QString value = QString::fromUtf8(line.mid(key.size()));
        QString program;
        for (int i = 0; i < value.size(); ++i) {
            // A backslash at the very end is kept as it is. Example: "/opt/My\sApps/DeskHost"
            // becomes "/opt/My Apps/DeskHost".
            if (value.at(i) != QLatin1Char('\\') || i + 1 == value.size()) {
                program += value.at(i);
                continue;
            }
            // Any other escaped character stands for itself, so "\\" gives one backslash.
            const QChar escaped = value.at(++i);
            if (escaped == QLatin1Char('s'))
                program += QLatin1Char(' ');
            else if (escaped == QLatin1Char('n'))
                program += QLatin1Char('\n');
            else if (escaped == QLatin1Char('t'))
                program += QLatin1Char('\t');
            else if (escaped == QLatin1Char('r'))
                program += QLatin1Char('\r');
            else
                program += escaped;
        }
        return program;
    }
    // A file without a TryExec line names no program.
    return QString();
}

QString CAutostartEntry::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/DeskHost.desktop");
}
