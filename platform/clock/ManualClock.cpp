#include "platform/clock/ManualClock.h"

#include "platform/clock/Timer.h"

namespace qb {

ManualClock::ManualClock(QDateTime start) : start_(std::move(start)) {}

QDateTime ManualClock::now() const {
    return start_.addMSecs(elapsed_);
}

void ManualClock::arm(Timer& timer) {
    due_[&timer] = elapsed_ + timer.interval();
}

void ManualClock::disarm(Timer& timer) {
    due_.remove(&timer);
}

bool ManualClock::isArmed(const Timer& timer) const {
    return due_.contains(const_cast<Timer*>(&timer));
}

void ManualClock::advance(qint64 ms) {
    const qint64 end = elapsed_ + ms;
    for (;;) {
        Timer* next = nullptr;
        qint64 when = end + 1;
        for (auto it = due_.cbegin(); it != due_.cend(); ++it) {
            if (it.value() < when) {
                when = it.value();
                next = it.key();
            }
        }
        if (next == nullptr) {
            break;
        }
        elapsed_ = when;
        // Re-armed before firing, so a handler that disables or restarts the timer has the last
        // word; an interval of 0 still moves on by one millisecond rather than spinning.
        due_[next] = when + std::max(1, next->interval());
        next->fire();
    }
    elapsed_ = end;
}

} // namespace qb
