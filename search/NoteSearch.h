#pragma once

#include "search/NoteSearchSession.h"

#include <QObject>

#include <memory>

class QPushButton;

namespace qb {

class CallingWindows;
class CurrentTheme;
class ChRemp;
class DialogHost;
class EditorControl;
class StatusLine;

// Search and replace inside the note of the main window, from the function keys of its editor
// and the Search and Replace buttons. Its state tells whether the operation begun can be continued
// with the keys.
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

    // What the function keys of the editor do: open the dialog, or go on with the search or
    // replace begun, until it ends, is cancelled, or a theme is loaded.
    enum class State { Idle, Continuing };

    NoteSearch(Controls controls, const CurrentTheme& current, CallingWindows& callers,
               DialogHost& dialogs);
    ~NoteSearch() override;

    // The one search and replace dialog of the run, made when first asked for; the macro editor
    // opens it too.
    ChRemp& chRemp();

    // A function key pressed in the editor.
    void keyDown(int key);
    State state() const { return state_; }

private:
    void startSearch();
    void startReplace();
    void continueOperation();
    // A click on Search or Replace: a new operation from its dialog.
    void restartWith(int key);

    Controls controls_;
    State state_ = State::Idle;
    CallingWindows& callers_;
    DialogHost& dialogs_;
    std::unique_ptr<ChRemp> chRemp_;
    NoteSearchSession session_;
};

} // namespace qb
