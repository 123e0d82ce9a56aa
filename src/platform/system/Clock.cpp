/*
 * Answers time requests from one installed clock pointer, falling back to a constant clock over
 * std::chrono while it is null; an installed clock must outlive its use.
 */
#include "platform/system/Clock.h"

#include <chrono>

namespace fm {
namespace {

class SystemClock : public Clock {
public:
    std::int64_t jetztMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

const SystemClock systemClock;
const Clock* installed = nullptr;

}  // namespace

const Clock& Clock::aktuell() { return installed ? *installed : systemClock; }
void Clock::installiere(const Clock* clock) { installed = clock; }

}  // namespace fm
