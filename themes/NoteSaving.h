#pragma once

#include <QObject>

#include <memory>

namespace qb {

class Availability;
class Clock;
class CurrentTheme;
class Files;
class ThemeStore;
class Timer;
struct ThemeView;

// Writing what is typed for the current theme: the note when the editor loses the focus and on
// the autosave's ticks (the timer Minutsave), the abstract when Détails loses the focus and when
// the row it was typed for is left.
class NoteSaving : public QObject {
    Q_OBJECT
public:
    static constexpr char noteSaved[] = "Note saved.";
    static constexpr char autosaved[] = "Automatic backup.";
    static constexpr char abstractSaved[] = "Abstract saved.";
    static constexpr char abstractNotSaved[] = "The abstract could not be saved!";
    static constexpr char abstractNotConfirmed[] =
        "Disk error: the abstract was saved, but the disk did not confirm it.";
    static constexpr char noteNotSaved[] = "The note could not be saved!";
    // The note is written on every tick whose count is a multiple of this many minutes.
    static constexpr int autosavePeriodMinutes = 5;
    static constexpr int tickMs = 60000;

    NoteSaving(ThemeView& view, ThemeStore& store, CurrentTheme& current,
               const Availability& availability, Files& files, Clock& clock);
    ~NoteSaving() override;

    Timer& minutsave() const { return *minutsave_; }
    qint16 ticks() const { return ticks_; }

    void saveOnLeavingEditor();
    void autosave();
    void saveAbstractOnLeaving();
    void saveAbstractOnLeavingRow(qint64 row);

private:
    bool writeNote(const char* message);
    bool writeAbstract(qint64 row);

    ThemeView& view_;
    ThemeStore& store_;
    CurrentTheme& current_;
    const Availability& availability_;
    Files& files_;
    std::unique_ptr<Timer> minutsave_;
    qint16 ticks_ = 0;
};

} // namespace qb
