/*
 * Runs timers on QTimer objects, made at the first arming and deleted on disarming; arming again
 * restarts the same one, so a timer has at most one countdown.
 */
#include "platform/clock/SystemClock.h"

#include "platform/clock/Timer.h"

#include <QTimer>

namespace qb {

SystemClock::~SystemClock() {
    qDeleteAll(timers_);
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

void SystemClock::arm(Timer& timer) {
    QTimer*& backing = timers_[&timer];
    if (backing == nullptr) {
        backing = new QTimer;
        QObject::connect(backing, &QTimer::timeout, &timer, &Timer::fire);
    }
    backing->start(timer.interval());
}

void SystemClock::disarm(Timer& timer) {
    if (QTimer* backing = timers_.take(&timer)) {
        delete backing;
    }
}

} // namespace qb
