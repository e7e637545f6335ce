/*
 * Builds the text of freedesktop application entries and writes it to disk. ApplicationEntry
 * checks each text with FitsEntry and builds every Exec line through ExecValue, which quotes the
 * path by the Exec rules and then escapes it with StringValue. Any refusal returns empty bytes
 * with the reason set. Write refuses empty content, so an entry that could not be built is never
 * written.
 */
#include "platform/shell/CDesktopEntry.h"

#include "common/Failure.h"
#include "common/SaveFile.h"

#include <QFile>

namespace {
// Tab, line feed and carriage return have escapes in a string value; other
// control characters do not, and validators refuse an entry holding them.
bool FitsEntry(const QString& text, QString* error)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // DEL (0x7F) is refused along with the C0 controls; characters from 0x80 up, such as
        // non-ASCII letters, pass.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F)
            return Fail(error, QStringLiteral("\"%1\" holds a control character that a "
                                              "desktop entry cannot carry")
                                   .arg(text));
    }
    return true;
}

// Letters, digits and '-': needs no quoting in an Exec line, and names a
// desktop action as the entry rules allow.
bool IsPlainWord(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
              u == u'-'))
            return false;
    }
    return true;
}
} // namespace

QByteArray CDesktopEntry::ApplicationEntry(const QString& program, const QString& name,
                                           const QString& comment, const QString& icon,
                                           QString* error, const QList<SAction>& actions)
{
    // ExecValue checks the program path. Short-circuiting stops at the first text refused, so
    // `error` holds that one reason.
    if (!FitsEntry(name, error) || !FitsEntry(comment, error) || !FitsEntry(icon, error))
        return QByteArray();
    const QString exec = ExecValue(program, error);
    if (exec.isEmpty())
        return QByteArray();
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=%1\n")
                       .arg(StringValue(name));
    // A comment that only repeats the name tells nothing, and validators say so.
    if (!comment.isEmpty() && comment != name)
        text += QStringLiteral("Comment=%1\n").arg(StringValue(comment));
    text += QStringLiteral("Exec=%1\n").arg(exec);
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(StringValue(icon));
    text += QStringLiteral("Terminal=false\n"
                           "Categories=Graphics;Viewer;\n");
    if (actions.isEmpty())
        return text.toUtf8();
    QString ids;
    QString groups;
    for (const SAction& action : actions) {
        // An id becomes the group name "[Desktop Action id]" and is joined with ';' in Actions, so
        // plain words keep ']' and ';' out of both.
        if (!IsPlainWord(action.id)) {
            Fail(error, QStringLiteral("\"%1\" cannot name a desktop action").arg(action.id));
            return QByteArray();
        }
        // An action's path and options get the same checks as the main program. A control
        // character in an action's name also fails the whole entry.
        const QString actionExec = ExecValue(action.program, error, action.options);
        if (actionExec.isEmpty() || !FitsEntry(action.name, error))
            return QByteArray();
        // Every id ends with ';', as in "on;off;", the list form of the key file.
        ids += action.id + QLatin1Char(';');
        groups += QStringLiteral("\n[Desktop Action %1]\nName=%2\nExec=%3\n")
                      .arg(action.id, StringValue(action.name), actionExec);
    }
    // The action groups come after all keys of the main group, each one preceded by a blank line.
    text += QStringLiteral("Actions=%1\n").arg(ids) + groups;
    return text.toUtf8();
}

QString CDesktopEntry::ExecValue(const QString& program, QString* error, const QStringList& options)
{
    if (!FitsEntry(program, error))
        return QString();
    for (const QString& option : options) {
        if (!IsPlainWord(option)) {
            Fail(error, QStringLiteral("\"%1\" is not a plain option word").arg(option));
            return QString();
        }
    }
    if (program.contains(QLatin1Char('%'))) {
        Fail(error, QStringLiteral("%1: desktops cannot start a program whose path holds a "
                                   "per cent sign")
                        .arg(program));
        return QString();
    }
    // Always quoted, so no reserved character needs thought; inside the
    // quotes these four take a backslash.
    QString quoted = QStringLiteral("\"");
    // Example: the path /opt/a"b becomes "/opt/a\"b" here, and StringValue then doubles that
    // backslash, so the file holds "/opt/a\\"b".
    for (const QChar c : program) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // Options are appended unquoted, which is possible because IsPlainWord has already kept spaces
    // and reserved characters out of them.
    for (const QString& option : options)
        quoted += QLatin1Char(' ') + option;
    return StringValue(quoted);
}

bool CDesktopEntry::Write(const QString& path, const QByteArray& content, bool executable,
                          QString* error)
{
    // ApplicationEntry returns empty content on failure, so passing its result straight in turns a
    // refused entry into a failed write.
    if (content.isEmpty())
        return Fail(error, path + QStringLiteral(": there is no entry to write"));
    if (!SaveFileReplacing(path, content, error))
        return false;
    // Read and write for the owner, read only for the group and others. Permissions are set after
    // the save, so a failure here leaves the new entry already written.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (executable)
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (!QFile::setPermissions(path, permissions))
        return Fail(error, path + QStringLiteral(": cannot set who may run the launcher"));
    return true;
}

// Only these four characters are escaped; for example, a tab becomes the two characters \t. All
// other characters pass through unchanged.
QString CDesktopEntry::StringValue(const QString& text)
{
    QString value;
    value.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}
