/*
 * Shows passing messages in a label it is handed: say() writes and announces the text and restarts
 * the countdown, whose timeout says an empty text. Double-clicks switch the text colour, the only
 * record of whether messages show.
 */
#include "platform/widgets/StatusLine.h"

#include "platform/clock/Timer.h"
#include "platform/widgets/Accessible.h"

#include <QEvent>
#include <QLabel>

namespace qb {
namespace {

const QColor readable(0, 0, 255);

} // namespace

StatusLine::StatusLine(QLabel& barre, Clock& clock)
    : barre_(barre), timing_(new Timer(clock, clearAfterMs, this)) {
    timing_->setObjectName("Timing");
    connect(timing_, &Timer::timeout, this, [this] {
        // say() switches the timer on again, so turning it off has to come afterwards.
        say({});
        timing_->setEnabled(false);
    });
    barre_.installEventFilter(this);
    // A screen reader speaks each message shown as it speaks a status bar's.
    accessible::setRole(barre_, QAccessible::StatusBar);
}

void StatusLine::say(const QString& text) {
    const QString before = barre_.text();
    barre_.setText(text);
    accessible::announceTextChange(barre_, before, text);
    // Off and on starts the count afresh: messages at 0 s and 2 s are cleared at 4.5 s.
    timing_->setEnabled(false);
    timing_->setEnabled(true);
}

QString StatusLine::text() const {
    return barre_.text();
}

bool StatusLine::messagesVisible() const {
    return barre_.palette().color(QPalette::WindowText) == readable;
}

void StatusLine::toggleVisibility() {
    QPalette p = barre_.palette();
    // Hiding paints the text in the background colour; text() still returns it.
    p.setColor(QPalette::WindowText, messagesVisible() ? p.color(QPalette::Window) : readable);
    barre_.setPalette(p);
    barre_.update();
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &barre_ && event->type() == QEvent::MouseButtonDblClick) {
        toggleVisibility();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
