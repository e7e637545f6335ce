#pragma once

#include "platform/settings/IMachineStore.h"

#include <QHash>

// The machine store as an INI file that only an administrator writes:
// $XDG_CONFIG_DIRS/Quorval Software/<application>.conf. The file is read once,
// at construction; a file that cannot be parsed holds no values at all.
class CIniMachineStore : public IMachineStore
{
public:
    explicit CIniMachineStore(const QString& filePath);

    std::optional<QByteArray> QueryValue(const QString& subKey,
                                         const QString& valueName) const override;

    // The first folder of XDG_CONFIG_DIRS (default /etc/xdg) + the maker's folder.
    static QString DefaultPath(const QString& applicationName);

    // A larger file is no settings file and holds no values.
    static constexpr qint64 kMaxFileSize = 64 * 1024;

private:
    bool Parse(const QByteArray& text);

    QHash<QString, QByteArray> m_values; // "group/value" -> raw bytes
};
