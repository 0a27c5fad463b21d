#pragma once

#include <QObject>

#include <memory>

class QPushButton;

namespace qb {

class CallingWindows;
class ChRemp;
class DialogHost;
class EditorControl;
class StatusLine;
struct ThemeContext;

// Search and replace inside the note of the main window, from the function keys of its editor
// and the Search and Replace buttons. Its state is the theme context's note-search state: 1 while
// the operation begun can be continued with the keys.
class NoteSearch : public QObject {
    Q_OBJECT
public:
    static constexpr char fruitless[] = "FRUITLESS SEARCH.";
    static constexpr char searchKeys[] = "F12 : Continue | F9 : Cancel";
    static constexpr char replaceKeys[] = "F8 : Continue | F5 : Cancel";
    static constexpr char cancelled[] = "Search cancelled.";
    static constexpr char ended[] = "End of search.";

    struct Controls {
        EditorControl& editor;
        QPushButton& chercher;
        QPushButton& remplacer;
        StatusLine& status;
    };

    NoteSearch(Controls controls, ThemeContext& context, CallingWindows& callers,
               DialogHost& dialogs);
    ~NoteSearch() override;

    // The one search and replace dialog of the run, made when first asked for; the macro editor
    // opens it too.
    ChRemp& chRemp();

    // A function key pressed in the editor.
    void keyDown(int key);

private:
    void startSearch();
    void startReplace();
    void continueOperation();
    // A click on Search or Replace: a new operation from its dialog.
    void restartWith(int key);

    Controls controls_;
    ThemeContext& context_;
    CallingWindows& callers_;
    DialogHost& dialogs_;
    std::unique_ptr<ChRemp> chRemp_;
};

} // namespace qb
