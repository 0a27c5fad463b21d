#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

namespace qb {

class CurrentTheme;
class Files;
class ThemeStore;
struct ProgramState;
struct ThemeView;

// Making a theme current: by its typed wording, by choosing it in the list, or by moving through a
// search result; the current record shown with its note and its vocal indicator.
class ThemeSelection : public QObject {
    Q_OBJECT
public:
    static constexpr char notFound[] = "This theme don't belong to the list!";
    static constexpr char noteTooLarge[] = "%1 is too large to be shown; it is left as it is.";
    static constexpr char vocalAvailable[] = "Vocal comment available";
    static constexpr char noVocal[] = "No vocal comment";

    ThemeSelection(ThemeView& view, ThemeStore& store, CurrentTheme& current, ProgramState& state,
                   Files& files);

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

private:
    void load(const QString& wording);
    void refuseMissingTheme(bool queried);
    const QIcon& vocalIcon(bool available);

    ThemeView& view_;
    ThemeStore& store_;
    CurrentTheme& current_;
    ProgramState& state_;
    Files& files_;
    // The indicator's two icons, each read from its file the first time it is shown.
    QIcon withVocal_;
    QIcon withoutVocal_;
};

} // namespace qb
