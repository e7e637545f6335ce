#pragma once

#include "setup/ui/ITicker.h"

#include <QTimer>

namespace setup {

// The ticker of the running installer, on a QTimer of the event loop.
class CTimerTicker : public ITicker
{
public:
    CTimerTicker();

    void Start(int nIntervalMs, std::function<void()> onTick) override;
    void Stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace setup
