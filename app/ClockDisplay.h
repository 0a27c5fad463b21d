#pragma once

#include <QObject>

class QLabel;

namespace qb {

class Clock;
class Timer;

// Today's date and the time of day, refreshed every second.
class ClockDisplay : public QObject {
    Q_OBJECT
public:
    ClockDisplay(QLabel& date, QLabel& time, Clock& clock);

    Timer& minuterie() const { return *minuterie_; }
    void refresh();
    // Hides the date and time, or shows them again with the present ones.
    void setHidden(bool hidden);

private:
    QLabel& date_;
    QLabel& time_;
    Clock& clock_;
    Timer* minuterie_;
};

} // namespace qb
