#pragma once

#include "platform/clock/Clock.h"

#include <QHash>

class QTimer;

namespace qb {

// The program's clock: each armed timer is backed by a QTimer.
class SystemClock : public Clock {
public:
    SystemClock() = default;
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    QDateTime now() const override;
    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;

private:
    QHash<Timer*, QTimer*> timers_;
};

} // namespace qb
