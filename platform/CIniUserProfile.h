/*
 * Declares the user profile that keeps string entries by section in an INI file at a given path.
 */
#pragma once

#include "IUserProfile.h"

#include <QString>

// The user profile as $XDG_CONFIG_HOME/Quorval Software/<application>.conf.
class CIniUserProfile : public IUserProfile
{
public:
    explicit CIniUserProfile(const QString& filePath);

    QString GetProfileString(const QString& section, const QString& entry) const override;
    bool WriteProfileString(const QString& section, const QString& entry,
                            const QString& value) override;

    // Builds the path from XDG_CONFIG_HOME, or from ~/.config when that variable is empty.
    static QString DefaultPath(const QString& applicationName);

private:
    QString m_filePath;
};
