#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Read-only, machine-wide settings, one group per topic ("Photos", "BkGnds",
// "Scripts"). Nothing in the system writes them; an administrator may.
class IMachineStore
{
public:
    virtual ~IMachineStore() = default;
    // The raw bytes of a value, or nothing when the group or value is missing.
    virtual std::optional<QByteArray> QueryValue(const QString& subKey,
                                                 const QString& valueName) const = 0;
};
