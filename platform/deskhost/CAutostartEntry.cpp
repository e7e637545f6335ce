/*
 * Writes the autostart entry that starts the host program at login. Content builds the entry text
 * with the program quoted for the Exec key, and Write creates the folder and replaces the file
 * only when its content differs.
 */
#include "CAutostartEntry.h"

#include "SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool CAutostartEntry::Write(const QString& path, const QString& program)
{
    const QByteArray content = Content(program);
    // A program path with a control character gets no entry, so Write fails.
    if (content.isEmpty())
        return false;
    QFile existing(path);
    // An unchanged entry is left alone, so repeated refreshes do not rewrite the file.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return SaveFileReplacing(path, content);
}

QByteArray CAutostartEntry::Content(const QString& program)
{
    for (const QChar c : program) {
        // A newline or other control character would break the line-based entry, so such a path
        // yields empty content.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QByteArray();
    }
    const QString text =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Glimmerbox Desktop\n"
                       "Comment=Shows the Glimmerbox photo slide show on the desktop\n"
                       "Exec=%1\n"
                       "NoDisplay=true\n"
                       "X-GNOME-Autostart-enabled=true\n")
            .arg(QuoteExecArgument(program));
    return text.toUtf8();
}

QString CAutostartEntry::QuoteExecArgument(const QString& argument)
{
    // Inside the quotes a quote, backquote, dollar and backslash take a
    // backslash; the value's own escaping then doubles every backslash. A
    // per cent sign would start a field code and is doubled.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // One backslash becomes four: one for the quoting, then both doubled by the value's
        // escaping. For example, a\b is written as "a\\\\b".
        if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\") + c;
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString CAutostartEntry::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/DeskHost.desktop");
}
