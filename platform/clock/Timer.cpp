/*
 * Keeps a timer's interval and enabled flag and leaves the counting to the clock, which calls back
 * through fire.
 */
#include "platform/clock/Timer.h"

#include "platform/clock/Clock.h"

namespace qb {

Timer::Timer(Clock& clock, int intervalMs, QObject* parent)
    : QObject(parent), clock_(clock), interval_(intervalMs) {}

Timer::~Timer() {
    if (enabled_) {
        clock_.disarm(*this);
    }
}

// While disabled the interval is only stored; while enabled the countdown starts afresh with it.
void Timer::setInterval(int ms) {
    interval_ = ms;
    if (enabled_) {
        clock_.arm(*this);
    }
}

void Timer::setEnabled(bool on) {
    if (on) {
        enabled_ = true;
        clock_.arm(*this);
    } else if (enabled_) {
        enabled_ = false;
        clock_.disarm(*this);
    }
}

void Timer::fire() {
    if (enabled_) {
        emit timeout();
    }
}

} // namespace qb
