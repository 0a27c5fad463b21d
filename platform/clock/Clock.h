#pragma once

#include <QDateTime>

namespace qb {

class Timer;

// The source of time for every timer and for the date and time display. The program runs on the
// system clock; tests run on a manual one, so that no test has to wait.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Starts (or restarts) the countdown of a timer from now.
    virtual void arm(Timer& timer) = 0;
    virtual void disarm(Timer& timer) = 0;
};

} // namespace qb
