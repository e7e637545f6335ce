/*
 * Reads the system wall clock in whole seconds since the epoch.
 */
#include "platform/clock/IClock.h"

#include <QDateTime>

qint64 CSystemClock::Now() const
{
    return QDateTime::currentSecsSinceEpoch();
}
