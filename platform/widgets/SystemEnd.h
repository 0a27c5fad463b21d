#pragma once

#include <QObject>

class QSocketNotifier;

namespace qb {

// The system's requests that the program end: the termination, hang-up and interrupt signals (a
// shutdown, a closed terminal, a kill without -9, Ctrl+C), and the session manager's request to
// save before the session ends. A signal handler may do almost nothing, so it only writes the
// signal's number into a pipe; the pipe is read from the event loop, where ending is safe. One
// object at a time: it installs the handlers and, when it goes, puts the system's own back.
class SystemEnd : public QObject {
    Q_OBJECT
public:
    explicit SystemEnd(QObject* parent = nullptr);
    ~SystemEnd() override;
    SystemEnd(const SystemEnd&) = delete;
    SystemEnd& operator=(const SystemEnd&) = delete;

    // What the session manager's request to save runs. The manager is told it may go on when
    // this returns, so what is written in answer to saveRequested is on disk by then.
    void sessionEnding();

signals:
    // Write what is not saved yet; the program goes on, as the session may still be cancelled.
    void saveRequested();
    // Write what is not saved yet and end. Emitted once, however many signals come.
    void endRequested();

private:
    void readPipe();

    int readEnd_ = -1;
    int writeEnd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};

} // namespace qb
