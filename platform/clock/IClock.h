#pragma once

#include <QtGlobal>

// Wall-clock time, injectable so that generated pages can be compared byte for byte.
class IClock
{
public:
    virtual ~IClock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual qint64 Now() const = 0;
};

class CSystemClock : public IClock
{
public:
    qint64 Now() const override;
};
