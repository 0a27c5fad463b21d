#include "app/ClockDisplay.h"

#include "platform/clock/Clock.h"
#include "platform/clock/Timer.h"

#include <QLabel>
#include <QLocale>

namespace qb {
namespace {

// A long date can be wider than its box; its font shrinks until the whole date shows.
void fitToWidth(QLabel& label) {
    QFont font = label.font();
    font.setPointSizeF(8.25);
    const int room = label.contentsRect().width() - 2;
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(label.text()) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    label.setFont(font);
}

} // namespace

ClockDisplay::ClockDisplay(QLabel& date, QLabel& time, Clock& clock)
    : date_(date), time_(time), clock_(clock), minuterie_(new Timer(clock, 1000, this)) {
    minuterie_->setObjectName("Minuterie");
    connect(minuterie_, &Timer::timeout, this, &ClockDisplay::refresh);
    minuterie_->setEnabled(true);
}

void ClockDisplay::refresh() {
    const QDateTime now = clock_.now();
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(now.date(), QLocale::LongFormat);
    if (date != date_.text()) {
        date_.setText(date);
        fitToWidth(date_);
    }
    // The system's time format with its seconds, without the time zone.
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
    time_.setText(locale.toString(now.time(), format.trimmed()));
}

void ClockDisplay::setHidden(bool hidden) {
    if (!hidden) {
        refresh();
    }
    date_.setVisible(!hidden);
    time_.setVisible(!hidden);
}

} // namespace qb
