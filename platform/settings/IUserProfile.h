#pragma once

#include <QString>

// The per-user settings of a program: sections of text values.
class IUserProfile
{
public:
    virtual ~IUserProfile() = default;
    // A missing value reads as empty text.
    virtual QString GetProfileString(const QString& section, const QString& entry) const = 0;
    // Stores one value; false, with the reason, when it could not be stored.
    virtual bool WriteProfileString(const QString& section, const QString& entry,
                                    const QString& value, QString* error = nullptr) = 0;
};
