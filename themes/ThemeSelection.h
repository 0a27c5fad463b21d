#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace qb {

class Availability;
class Clock;
class CurrentTheme;
class Files;
class ThemeStore;
class Timer;
struct ProgramState;
struct ThemeView;

// Making a theme current: by its typed wording, by choosing it in the list, or by moving through a
// search result; and writing the note back when the editor loses the focus and by the autosave.
class ThemeSelection : public QObject {
    Q_OBJECT
public:
    static constexpr char notFound[] = "This theme don't belong to the list!";
    static constexpr char noteSaved[] = "Note saved.";
    static constexpr char autosaved[] = "Automatic backup.";
    static constexpr char abstractSaved[] = "Abstract saved.";
    static constexpr char abstractNotSaved[] = "The abstract could not be saved!";
    static constexpr char abstractNotConfirmed[] =
        "Disk error: the abstract was saved, but the disk did not confirm it.";
    static constexpr char noteNotSaved[] = "The note could not be saved!";
    static constexpr char noteTooLarge[] = "%1 is too large to be shown; it is left as it is.";
    static constexpr char vocalAvailable[] = "Vocal comment available";
    static constexpr char noVocal[] = "No vocal comment";
    // The note is written on every tick whose count is a multiple of this many minutes.
    static constexpr int autosavePeriodMinutes = 5;
    static constexpr int tickMs = 60000;

    ThemeSelection(ThemeView& view, ThemeStore& store, CurrentTheme& current,
                   Availability& availability, ProgramState& state, Files& files, Clock& clock);

    Timer& minutsave() const { return *minutsave_; }
    qint16 ticks() const { return ticks_; }

    // The steps other features build on.
    void loadNote();
    void updateVocalIndicator();
    // The current record's theme becomes current: its note and vocal indicator shown, its entry
    // in the list.
    void showCurrentRecord();
    void loadTypedWording();
    void loadChosenEntry(int index);
    int indexOf(const QString& wording) const;

    // Moving through a search result.
    void movePrevious();
    void moveNext();

    void saveOnLeavingEditor();
    void autosave();
    // The abstract typed for the current theme is written when Détails loses the focus, and
    // when the row it was typed for is left.
    void saveAbstractOnLeaving();
    void saveAbstractOnLeavingRow(qint64 row);

private:
    void load(const QString& wording);
    void refuseMissingTheme(bool queried);
    bool writeNote(const char* message);
    bool writeAbstract(qint64 row);
    const QIcon& vocalIcon(bool available);

    ThemeView& view_;
    ThemeStore& store_;
    CurrentTheme& current_;
    const Availability& availability_;
    ProgramState& state_;
    Files& files_;
    Timer* minutsave_;
    qint16 ticks_ = 0;
    // The indicator's two icons, each read from its file the first time it is shown.
    QIcon withVocal_;
    QIcon withoutVocal_;
};

} // namespace qb
