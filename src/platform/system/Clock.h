#pragma once
// The device clock. The app reads the time only through here, so tests can
// set it by hand.

#include <cstdint>

namespace fm {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the Unix epoch.
    virtual std::int64_t jetztMs() const = 0;

    // The clock in use: the system clock unless a test installed another.
    static const Clock& aktuell();
    // Installs `clock` (nullptr restores the system clock). Not owned.
    static void installiere(const Clock* clock);
};

// A clock that tests set and advance by hand.
class FakeClock : public Clock {
public:
    explicit FakeClock(std::int64_t startMs = 0) : ms_(startMs) {}
    std::int64_t jetztMs() const override { return ms_; }
    void setze(std::int64_t ms) { ms_ = ms; }
    void vor(std::int64_t ms) { ms_ += ms; }

private:
    std::int64_t ms_;
};

}  // namespace fm
