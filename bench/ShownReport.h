#pragma once

// How a run of the show benchmark ends: once the watched widget has been painted, the run writes
// its own two times on its standard output, from the start of main and from the start of reading
// the note, and ends at once, since tearing the text down would only add to what is timed.
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace qb::bench {

class ShownReport : public QObject {
public:
    ShownReport(const QElapsedTimer& sinceMain, const QElapsedTimer& sinceRead)
        : sinceMain_(sinceMain), sinceRead_(sinceRead) {}

    void watch(QWidget& painted) { painted.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The report waits for the painting to be over.
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return false;
    }

private:
    void report() const {
        std::printf("%.3f %.3f\n", double(sinceMain_.nsecsElapsed()) / 1e6,
                    double(sinceRead_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        ::_exit(0);
    }

    const QElapsedTimer& sinceMain_;
    const QElapsedTimer& sinceRead_;
    bool reported_ = false;
};

} // namespace qb::bench
