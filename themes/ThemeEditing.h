#pragma once

#include <QObject>

namespace qb {

class Availability;
class CurrentTheme;
class Files;
class ThemeListChange;
class ThemeSelection;
class ThemeStore;
struct ProgramState;
struct ThemeView;

// Adding, renaming and deleting themes. Each change keeps the list, its count, the theme list
// file and the table in step, and reports its outcome in the status line.
class ThemeEditing : public QObject {
    Q_OBJECT
public:
    static constexpr int maxWording = 32;
    static constexpr int maxThemes = 32767;
    static constexpr char noTheme[] = "No theme !";
    static constexpr char truncated[] = "The wording is truncated (32 c.).";
    static constexpr char existsOnAdd[] = "Already exists!";
    static constexpr char saved[] = "The theme is saved.";
    static constexpr char nothingToModify[] = "Nothing to modify !";
    static constexpr char wordingEmpty[] = "Wording empty !";
    static constexpr char existsOnModify[] = "Already exists !";
    static constexpr char modified[] = "Modification saved.";
    static constexpr char rightButton[] = "Click with the right button.";
    static constexpr char doesNotExist[] = "This theme don't exist !";
    static constexpr char deleted[] = "Theme deleted.";
    static constexpr char noneLeft[] = "No available theme.";
    static constexpr char full[] = "The folder is full (32767 themes).";
    static constexpr char notWritten[] = "Disk error: nothing was changed!";
    static constexpr char notConfirmed[] =
        "Disk error: the change was saved, but the disk did not confirm it.";

    ThemeEditing(ThemeView& view, ThemeSelection& selection, ThemeStore& store,
                 CurrentTheme& current, const Availability& availability, ProgramState& state,
                 Files& files);

    // Each takes the wording as typed into the list's edit field.
    void add(QString wording);
    void modify(QString wording);
    void remove(const QString& wording);
    // A mouse button pressed on Delete: the right one deletes the typed wording.
    void deletePressed(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The change is in the database: the list change is finished and the count follows the list.
    void landed(ThemeListChange& change);
    // A change the disk did not confirm has still landed, and the list keeps it: the user is told
    // the disk may lose it, instead of being told it was saved.
    void tellUnconfirmed(bool confirmed);
    void refuse(const char* message);

    ThemeView& view_;
    ThemeSelection& selection_;
    ThemeStore& store_;
    CurrentTheme& current_;
    const Availability& availability_;
    ProgramState& state_;
    Files& files_;
};

} // namespace qb
