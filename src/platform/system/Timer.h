#pragma once
// Single-shot timers: a timer calls its handler once after its interval,
// unless it was stopped first. The app holds each pending timer by its handle;
// dropping the handle stops the timer.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/system/Clock.h"

namespace fm {

class TimerHandle {
public:
    virtual ~TimerHandle() = default;
    virtual void stop() = 0;
    // True until the timer fired or was stopped.
    virtual bool isActive() const = 0;
    virtual std::int64_t intervalMs() const = 0;
};

class TimerService {
public:
    virtual ~TimerService() = default;
    // Starts a timer that runs `onTick` once, `intervalMs` from now.
    virtual std::unique_ptr<TimerHandle> startSingleShot(std::int64_t intervalMs, std::function<void()> onTick) = 0;
};

// Timers that tests advance by hand. When a FakeClock is given, advancing the
// timers moves that clock along, so handlers see the time at which they fire.
class FakeTimerService : public TimerService {
public:
    explicit FakeTimerService(FakeClock* clock = nullptr) : clock_(clock), now_(clock ? clock->jetztMs() : 0) {}

    std::unique_ptr<TimerHandle> startSingleShot(std::int64_t intervalMs, std::function<void()> onTick) override {
        auto entry = std::make_shared<Entry>();
        entry->dueMs = now() + std::max<std::int64_t>(0, intervalMs);
        entry->intervalMs = intervalMs;
        entry->sequence = nextSequence_++;
        entry->onTick = std::move(onTick);
        entries_.push_back(entry);
        return std::make_unique<Handle>(entry);
    }

    // Moves time on by `ms`, firing every timer that falls due on the way, in
    // order of due time (equal times in start order). Timers started by a
    // handler fire too when they fall due within the same advance.
    void advance(std::int64_t ms) {
        const std::int64_t target = now() + std::max<std::int64_t>(0, ms);
        while (true) {
            prune();
            auto next = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                return a->dueMs != b->dueMs ? a->dueMs < b->dueMs : a->sequence < b->sequence;
            });
            if (next == entries_.end() || (*next)->dueMs > target) break;
            auto entry = *next;
            setNow(entry->dueMs);
            entry->active = false;
            auto tick = std::move(entry->onTick);
            entry->onTick = nullptr;
            if (tick) tick();
        }
        setNow(target);
    }

    std::int64_t now() const { return clock_ ? clock_->jetztMs() : now_; }

    // The pending timers' intervals, in start order.
    std::vector<std::int64_t> pendingIntervals() {
        prune();
        std::vector<std::int64_t> out;
        for (const auto& e : entries_) out.push_back(e->intervalMs);
        return out;
    }
    std::size_t pendingCount() { return pendingIntervals().size(); }
    // Milliseconds until the next pending timer fires; -1 when none is pending.
    std::int64_t msUntilNext() {
        prune();
        std::int64_t best = -1;
        for (const auto& e : entries_)
            if (best < 0 || e->dueMs - now() < best) best = e->dueMs - now();
        return best;
    }

private:
    struct Entry {
        std::int64_t dueMs = 0;
        std::int64_t intervalMs = 0;
        std::uint64_t sequence = 0;
        bool active = true;
        std::function<void()> onTick;
    };
    class Handle : public TimerHandle {
    public:
        explicit Handle(std::shared_ptr<Entry> e) : entry_(std::move(e)) {}
        ~Handle() override { stop(); }
        void stop() override {
            entry_->active = false;
            entry_->onTick = nullptr;
        }
        bool isActive() const override { return entry_->active; }
        std::int64_t intervalMs() const override { return entry_->intervalMs; }

    private:
        std::shared_ptr<Entry> entry_;
    };

    void prune() {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->active; }),
                       entries_.end());
    }
    void setNow(std::int64_t ms) {
        if (clock_)
            clock_->setze(ms);
        else
            now_ = ms;
    }

    FakeClock* clock_;
    std::int64_t now_;
    std::uint64_t nextSequence_ = 0;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace fm
