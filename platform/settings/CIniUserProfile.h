#pragma once

#include "platform/settings/IUserProfile.h"

#include <QString>

// The user profile as $XDG_CONFIG_HOME/Quorval Software/<application>.conf.
// Users edit it by hand, so a value is the rest of its line as written
// ("Photos, 2023" and "a;b" included), blanks at its ends dropped unless the
// value is in double quotes. Writing changes one line and keeps the others.
class CIniUserProfile : public IUserProfile
{
public:
    explicit CIniUserProfile(const QString& filePath);

    QString GetProfileString(const QString& section, const QString& entry) const override;
    bool WriteProfileString(const QString& section, const QString& entry, const QString& value,
                            QString* error = nullptr) override;

    static QString DefaultPath(const QString& applicationName);

    // A larger file is no profile: it gives no values and is not rewritten.
    static constexpr qint64 kMaxFileSize = 64 * 1024;

private:
    QString m_filePath;
};
