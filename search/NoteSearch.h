#pragma once

#include "search/NoteSearchKeys.h"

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

// Search and replace inside the note of the main window: the function keys of its editor and the
// Search and Replace buttons reach the search keys (NoteSearchKeys), which ask through the one
// search and replace dialog and tell on the status line.
class NoteSearch : public QObject {
    Q_OBJECT
public:
    struct Controls {
        EditorControl& editor;
        QPushButton& chercher;
        QPushButton& remplacer;
        StatusLine& status;
    };

    using State = NoteSearchKeys::State;

    NoteSearch(Controls controls, const CurrentTheme& current, CallingWindows& callers,
               DialogHost& dialogs);
    ~NoteSearch() override;

    // The one search and replace dialog of the run, made when first asked for; the macro editor
    // opens it too.
    ChRemp& chRemp();

    State state() const { return keys_.state(); }

private:
    // A click on Search or Replace: a new operation from its dialog.
    void restartWith(int key);

    Controls controls_;
    CallingWindows& callers_;
    DialogHost& dialogs_;
    std::unique_ptr<ChRemp> chRemp_;
    NoteSearchKeys keys_;
};

} // namespace qb
