#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace qb {

class Clock;
class Timer;

// A status line: every message clears itself 2.5 s after the last change; a double-click hides
// the messages, or shows them again.
class StatusLine : public QObject {
    Q_OBJECT
public:
    static constexpr int clearAfterMs = 2500;

    StatusLine(QLabel& barre, Clock& clock);

    void say(const QString& text);
    QString text() const;
    bool messagesVisible() const;
    Timer& timing() const { return *timing_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleVisibility();

    QLabel& barre_;
    Timer* timing_;
};

} // namespace qb
