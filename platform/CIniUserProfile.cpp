/*
 * Reads and writes single string values in an INI file, opening it afresh on each call so that
 * every read sees the file as it is now.
 */
#include "CIniUserProfile.h"

#include <QDir>
#include <QSettings>

CIniUserProfile::CIniUserProfile(const QString& filePath) : m_filePath(filePath) {}

QString CIniUserProfile::GetProfileString(const QString& section, const QString& entry) const
{
    const QSettings settings(m_filePath, QSettings::IniFormat);
    // The key "section/entry" puts the entry under the INI group [section]; a missing entry reads
    // as an empty string.
    return settings.value(section + QLatin1Char('/') + entry).toString();
}

bool CIniUserProfile::WriteProfileString(const QString& section, const QString& entry,
                                         const QString& value)
{
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.setValue(section + QLatin1Char('/') + entry, value);
    settings.sync();
    // sync() writes at once, so the status reports whether this very write reached the file.
    return settings.status() == QSettings::NoError;
}

QString CIniUserProfile::DefaultPath(const QString& applicationName)
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.config");
    return home + QStringLiteral("/Quorval Software/") + applicationName +
           QStringLiteral(".conf");
}
