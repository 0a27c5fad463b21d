#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace qb {

// How a second start of the program tells the running one to bring its window forward: a local
// socket in a directory only this user may enter, beside the single-instance lock. The running
// program listens (it holds the lock, so any socket left there is stale and taken away); a second
// start calls and ends. Only the one short message is taken, and only from a process of the same
// user.
class InstanceCall : public QObject {
    Q_OBJECT
public:
    // The directory is made, this user's alone, when the program listens; the socket lies in it.
    explicit InstanceCall(const QString& directory, QObject* parent = nullptr);
    ~InstanceCall() override;
    InstanceCall(const InstanceCall&) = delete;
    InstanceCall& operator=(const InstanceCall&) = delete;

    // Listens for second starts; false when the directory is not this user's private one or the
    // socket cannot be made (the program then runs on, unreachable).
    bool listen();

    // From a second start: asks the program listening in the directory to bring its window
    // forward. False when no program of this user listens there.
    static bool call(const QString& directory);

    // The message a second start sends, and the longest message read.
    static constexpr char message[] = "forward";

signals:
    // A second start asked for the window.
    void called();

private:
    void receive();

    QString directory_;
    int socket_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace qb
