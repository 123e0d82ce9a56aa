/*
 * Wraps a single-shot QTimer in a handle that owns both the timer and the handler. The timeout
 * runs through the event loop of the thread that started the timer.
 */
#include "platform/system/desktop/QtTimerService.h"

#include <QTimer>
#include <algorithm>
#include <limits>

namespace fm {
namespace {

class QtTimerHandle : public TimerHandle {
public:
    QtTimerHandle(std::int64_t intervalMs, std::function<void()> onTick)
        : interval_(intervalMs), onTick_(std::move(onTick)), timer_(new QTimer) {
        timer_->setSingleShot(true);
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
            // Cleared first, so the handler already sees isActive() as false; nothing touches the
            // handle after the call.
            active_ = false;
            // The handler may drop this handle; keep the callable alive for the call.
            auto tick = onTick_;
            if (tick) tick();
        });
        // QTimer::start takes an int: -5 becomes 0, and anything above 2147483647 ms is capped
        // there, while intervalMs() still reports the requested value.
        const auto ms = std::clamp<std::int64_t>(intervalMs, 0, std::numeric_limits<int>::max());
        timer_->start(static_cast<int>(ms));
    }
    ~QtTimerHandle() override {
        timer_->stop();
        // The timer outlives this handle until deleteLater takes effect, and the connected lambda
        // holds `this`.
        timer_->disconnect();
        // The handle may be dropped from inside the timer's own signal.
        timer_->deleteLater();
    }
    void stop() override {
        active_ = false;
        timer_->stop();
    }
    bool isActive() const override { return active_; }
    std::int64_t intervalMs() const override { return interval_; }

private:
    std::int64_t interval_;
    std::function<void()> onTick_;
    QTimer* timer_;
    bool active_ = true;
};

}  // namespace

std::unique_ptr<TimerHandle> QtTimerService::startSingleShot(std::int64_t intervalMs, std::function<void()> onTick) {
    return std::make_unique<QtTimerHandle>(intervalMs, std::move(onTick));
}

}  // namespace fm
