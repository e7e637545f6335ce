#include "platform/shell/CDesktopEntry.h"

#include "common/SaveFile.h"

#include <QFile>

QByteArray CDesktopEntry::ApplicationEntry(const QString& program, const QString& name,
                                           const QString& comment, const QString& icon)
{
    if (!IsPrintable(program) || !IsPrintable(name) || !IsPrintable(comment) || !IsPrintable(icon))
        return QByteArray();
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=%1\n")
                       .arg(name);
    // A comment that only repeats the name tells nothing, and validators say so.
    if (!comment.isEmpty() && comment != name)
        text += QStringLiteral("Comment=%1\n").arg(comment);
    text += QStringLiteral("Exec=%1\n").arg(QuoteExecArgument(program));
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(icon);
    text += QStringLiteral("Terminal=false\n"
                           "Categories=Graphics;Viewer;\n");
    return text.toUtf8();
}

QString CDesktopEntry::QuoteExecArgument(const QString& argument)
{
    // Inside the quotes a quote, backquote, dollar and backslash take a
    // backslash; the value's own escaping then doubles every backslash. A
    // per cent sign would start a field code and is doubled.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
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

bool CDesktopEntry::Write(const QString& path, const QByteArray& content, bool executable)
{
    if (content.isEmpty() || !SaveFileReplacing(path, content))
        return false;
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (executable)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    return QFile::setPermissions(path, permissions);
}

bool CDesktopEntry::IsPrintable(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}
