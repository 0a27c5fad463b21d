/*
 * Wires the main window's editor, buttons and status line to keys_, which holds the search state.
 * Function keys go straight to it, whereas a button first clears that state and then sends the
 * editor a key press. The dialog is built on first demand and shared afterwards.
 */
#include "search/NoteSearch.h"

#include "core/CallingWindows.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/StatusLine.h"
#include "search/ChRemp.h"
#include "themes/CurrentTheme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace qb {

NoteSearch::NoteSearch(Controls controls, const CurrentTheme& current, CallingWindows& callers,
                       DialogHost& dialogs)
    : controls_(controls), callers_(callers), dialogs_(dialogs),
      keys_(current.note(), controls.editor,
            {[this](SearchRequest::Mode mode) {
                 // The dialog is fetched when a question is asked, not while this constructor
                 // runs, so wiring the keys does not build it.
                 return chRemp().askForEditor(dialogs_, callers_.main(), mode);
             },
             [this](const QString& text) { controls_.status.say(text); },
             [this] { controls_.editor.setFocus(); }}) {
    // Another note, or the same one loaded again: nothing is left to continue.
    connect(&current, &CurrentTheme::shown, this, [this] { keys_.reset(); });
    connect(&controls.editor, &EditorControl::functionKeyDown, this,
            [this](int key, Qt::KeyboardModifiers) { keys_.keyDown(key); });
    connect(&controls.chercher, &QPushButton::clicked, this, [this] { restartWith(Qt::Key_F12); });
    connect(&controls.remplacer, &QPushButton::clicked, this, [this] { restartWith(Qt::Key_F8); });
}

// Defined here because the unique_ptr needs the complete ChRemp to delete it, and the header only
// declares the class.
NoteSearch::~NoteSearch() = default;

ChRemp& NoteSearch::chRemp() {
    if (!chRemp_) {
        chRemp_ = std::make_unique<ChRemp>(callers_.main().editor);
    }
    return *chRemp_;
}

void NoteSearch::restartWith(int key) {
    // While an operation is under way F12 and F8 continue it; only from the idle state do they
    // open the dialog.
    keys_.reset();
    EditorControl& editor = controls_.editor;
    editor.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent() delivers before it returns, so an event on the stack lives long enough.
    QApplication::sendEvent(&editor, &press);
}

} // namespace qb
