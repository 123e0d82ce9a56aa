#pragma once
// Single-shot timers on Qt's event loop.

#include "platform/system/Timer.h"

namespace fm {

class QtTimerService : public TimerService {
public:
    std::unique_ptr<TimerHandle> startSingleShot(std::int64_t intervalMs, std::function<void()> onTick) override;
};

}  // namespace fm
