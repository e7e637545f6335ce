/*
 * Reads and edits a user's INI file by finding lines rather than parsing it into a map, so
 * comments, blank lines and other entries survive a write. Each call goes back to the file, splits
 * it with SplitLines and finds the place with FindEntry; a write changes or inserts one line and
 * replaces the whole file.
 */
#include "platform/settings/CIniUserProfile.h"

#include "common/Failure.h"
#include "common/RegularFile.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The line of `entry` in `section` and the lines the section spans; -1 where
// there is none. Names compare without regard to case, as the registry's do.
struct CEntryPlace
{
    // Points after the section's header or its last non-blank line, so an inserted entry lands
    // before the section's trailing blank lines. When a section name repeats, this is the end of
    // the last occurrence.
    int sectionEnd = -1; // the line after the section's last line
    int entryLine = -1;
};

bool SameName(const QByteArray& a, const QString& b)
{
    return QString::fromUtf8(a).compare(b, Qt::CaseInsensitive) == 0;
}

CEntryPlace FindEntry(const QList<QByteArray>& lines, const QString& section, const QString& entry)
{
    CEntryPlace place;
    bool inSection = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            inSection = SameName(line.mid(1, line.size() - 2).trimmed(), section);
            if (inSection)
                place.sectionEnd = i + 1;
            continue;
        }
        if (!inSection)
            continue;
        if (!line.isEmpty())
            place.sectionEnd = i + 1;
        const int equals = line.indexOf('=');
        // Only the first match in any occurrence of the section counts, for both reading and
        // writing; later duplicates stay as they are.
        if (equals > 0 && place.entryLine < 0 && SameName(line.left(equals).trimmed(), entry))
            place.entryLine = i;
    }
    return place;
}

QList<QByteArray> SplitLines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    // Drops the empty piece that a final line feed leaves: "a\n" becomes the single line "a", so a
    // rewrite does not add a blank line each time.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
} // namespace

CIniUserProfile::CIniUserProfile(const QString& filePath) : m_filePath(filePath) {}

QString CIniUserProfile::GetProfileString(const QString& section, const QString& entry) const
{
    QByteArray text;
    if (!ReadRegularFile(m_filePath, kMaxFileSize, text))
        return QString();
    const QList<QByteArray> lines = SplitLines(text);
    const CEntryPlace place = FindEntry(lines, section, entry);
    if (place.entryLine < 0)
        return QString();
    const QByteArray& line = lines.at(place.entryLine);
    // Everything after the first '=' is the value, including further '=' and ';' characters.
    QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return QString::fromUtf8(value);
}

bool CIniUserProfile::WriteProfileString(const QString& section, const QString& entry,
                                         const QString& value, QString* error)
{
    // A line break would end the line and begin another entry, so such a value is refused before
    // the file is touched.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return Fail(error, QStringLiteral("a value cannot hold a line break"));
    QByteArray text;
    // A missing file starts out empty. An existing file that ReadRegularFile refuses fails the
    // write, so its content is not replaced by a single entry.
    if (QFileInfo::exists(m_filePath) && !ReadRegularFile(m_filePath, kMaxFileSize, text, error))
        return false;
    QList<QByteArray> lines = SplitLines(text);
    QByteArray stored = value.toUtf8();
    // Quotes go around a value with blanks at its ends, or one that begins with '"', which reading
    // would otherwise strip. For example, " x" is stored as "\" x\"" and reads back as " x".
    if (stored != stored.trimmed() || stored.startsWith('"'))
        stored = '"' + stored + '"';
    const QByteArray line = entry.toUtf8() + '=' + stored;
    const CEntryPlace place = FindEntry(lines, section, entry);
    if (place.entryLine >= 0) {
        lines[place.entryLine] = line;
    } else if (place.sectionEnd >= 0) {
        lines.insert(place.sectionEnd, line);
    } else {
        // A new section is placed after a blank line when the file already holds lines.
        if (!lines.isEmpty())
            lines.append(QByteArray());
        lines.append('[' + section.toUtf8() + ']');
        lines.append(line);
    }
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return Fail(error, QStringLiteral("the folder %1 cannot be made").arg(folder));
    return SaveFileReplacing(m_filePath, lines.join('\n') + '\n', error);
}

QString CIniUserProfile::DefaultPath(const QString& applicationName)
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/Quorval Software/") + applicationName + QStringLiteral(".conf");
}
