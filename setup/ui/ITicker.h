#pragma once

#include <functional>

namespace setup {

// A repeating tick, for the page that shows its pictures in turn; tests tick
// a fake by hand instead of waiting for the real one.
class ITicker
{
public:
    virtual ~ITicker() = default;

    // From now on calls `onTick` every `nIntervalMs` milliseconds, in place
    // of whatever an earlier Start gave, until Stop().
    virtual void Start(int nIntervalMs, std::function<void()> onTick) = 0;
    virtual void Stop() = 0;
};

} // namespace setup
