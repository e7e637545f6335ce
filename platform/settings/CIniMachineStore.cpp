/*
 * Reads an administrator's INI file once into a hash keyed by lower-cased "group/value", which
 * QueryValue looks up in the same way, so names match whatever their case. A parse error empties
 * the whole store instead of keeping the lines read before it.
 */
#include "platform/settings/CIniMachineStore.h"

#include "common/RegularFile.h"

namespace {
QString KeyOf(const QString& group, const QString& value)
{
    return group.toLower() + QLatin1Char('/') + value.toLower();
}
} // namespace

CIniMachineStore::CIniMachineStore(const QString& filePath)
{
    QByteArray text;
    if (!ReadRegularFile(filePath, kMaxFileSize, text))
        return;
    if (!Parse(text))
        m_values.clear();
}

bool CIniMachineStore::Parse(const QByteArray& text)
{
    QString group;
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#'))
            continue;
        if (trimmed.startsWith('[')) {
            // The size test refuses "[]". A header that holds only blanks passes this test but
            // leaves the group empty, so the next value line fails the parse.
            if (!trimmed.endsWith(']') || trimmed.size() < 3)
                return false;
            group = QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2).trimmed());
            continue;
        }
        const int equals = trimmed.indexOf('=');
        // The whole file fails on a line without '=', on one that begins with '=', or on a value
        // before any group.
        if (equals <= 0 || group.isEmpty())
            return false;
        const QString name = QString::fromUtf8(trimmed.left(equals).trimmed());
        QByteArray value = trimmed.mid(equals + 1).trimmed();
        // A value may be quoted to keep blanks at its ends.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        // When a name repeats, insert replaces the earlier value, so the last one in the file
        // wins.
        m_values.insert(KeyOf(group, name), value);
    }
    return true;
}

std::optional<QByteArray> CIniMachineStore::QueryValue(const QString& subKey,
                                                       const QString& valueName) const
{
    const auto it = m_values.constFind(KeyOf(subKey, valueName));
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

QString CIniMachineStore::DefaultPath(const QString& applicationName)
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // Only the first entry of the colon-separated list is used. An unset variable, or a list that
    // begins with ':', falls back to /etc/xdg.
    QString first = dirs.section(QLatin1Char(':'), 0, 0);
    if (first.isEmpty())
        first = QStringLiteral("/etc/xdg");
    return first + QStringLiteral("/Quorval Software/") + applicationName + QStringLiteral(".conf");
}
