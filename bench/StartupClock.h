#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qb::bench {

// Times whole processes on an X server of their own (Xvfb): from exec to the moment a window
// with a given title is mapped. Windows with other titles (a splash) are asked to close as soon
// as they map, as a user would dismiss them at once.
class StartupClock {
public:
    StartupClock();
    ~StartupClock();
    StartupClock(const StartupClock&) = delete;
    StartupClock& operator=(const StartupClock&) = delete;

    bool ready() const { return display_ != nullptr; }

    // Milliseconds from exec to the map, or nothing when the program ended or took over 60 s.
    std::optional<double> time(const QString& program, const QStringList& environment,
                               const QByteArray& title);

private:
    qint64 xvfb_ = 0;
    void* display_ = nullptr;
    QByteArray displayName_;
};

} // namespace qb::bench
