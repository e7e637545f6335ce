/*
 * Calls the stored callback on each timeout of the owned QTimer. Stop halts the timer before
 * clearing the callback, so no timeout reaches an empty function.
 */
#include "setup/ui/CTimerTicker.h"

#include <utility>

namespace setup {

CTimerTicker::CTimerTicker()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_onTick(); });
}

void CTimerTicker::Start(int nIntervalMs, std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_timer.start(nIntervalMs);
}

void CTimerTicker::Stop()
{
    m_timer.stop();
    m_onTick = nullptr;
}

} // namespace setup
