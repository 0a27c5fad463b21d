#pragma once

#include "platform/clock/Clock.h"

#include <QHash>

namespace qb {

// A clock that moves only when told to: advance(ms) fires every timer that falls due, in the order
// of their due times, as often as each falls due.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 5), QTime(9, 30, 0)));

    QDateTime now() const override;
    void arm(Timer& timer) override;
    void disarm(Timer& timer) override;

    void advance(qint64 ms);
    bool isArmed(const Timer& timer) const;

private:
    QDateTime start_;
    qint64 elapsed_ = 0;
    QHash<Timer*, qint64> due_;
};

} // namespace qb
