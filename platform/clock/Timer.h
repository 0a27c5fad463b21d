#pragma once

#include <QObject>

namespace qb {

class Clock;

// A periodic timer with an interval and an enabled flag. Enabling a timer restarts its countdown;
// disabling it stops it.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(Clock& clock, int intervalMs, QObject* parent = nullptr);
    ~Timer() override;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

    // Called by the clock when the countdown has run out.
    void fire();

signals:
    void timeout();

private:
    Clock& clock_;
    int interval_;
    bool enabled_ = false;
};

} // namespace qb
