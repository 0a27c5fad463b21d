#include "search/NoteSearch.h"

#include "core/CallingWindows.h"
#include "platform/widgets/Beep.h"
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
    : QObject(&controls.editor), controls_(controls), callers_(callers), dialogs_(dialogs),
      session_(current.note(), controls.editor) {
    // Another note, or the same one loaded again: nothing is left to continue.
    connect(&current, &CurrentTheme::shown, this, [this] { state_ = State::Idle; });
    EditorControl& editor = controls.editor;
    connect(&editor, &EditorControl::functionKeyDown, this,
            [this](int key, Qt::KeyboardModifiers) { keyDown(key); });
    connect(&controls.chercher, &QPushButton::clicked, this, [this] { restartWith(Qt::Key_F12); });
    connect(&controls.remplacer, &QPushButton::clicked, this, [this] { restartWith(Qt::Key_F8); });
    // Every occurrence is answered as the dialog's option says: one and stop, or all of them.
    session_.setReplaceConfirmation([this] {
        return chRemp().request().replyMode == SearchRequest::Successively
                   ? qint16(NoteSearchSession::ReplaceAndStop)
                   : qint16(NoteSearchSession::ReplaceAllTheRest);
    });
}

NoteSearch::~NoteSearch() = default;

ChRemp& NoteSearch::chRemp() {
    if (!chRemp_) {
        chRemp_ = std::make_unique<ChRemp>(callers_.main().editor);
    }
    return *chRemp_;
}

void NoteSearch::keyDown(int key) {
    const bool idle = state_ == State::Idle;
    if (key == Qt::Key_F12 && idle) {
        startSearch();
    } else if ((key == Qt::Key_F9 || key == Qt::Key_F5) && !idle) {
        state_ = State::Idle;
        controls_.status.say(cancelled);
    } else if ((key == Qt::Key_F12 || key == Qt::Key_F8) && !idle) {
        continueOperation();
    } else if (key == Qt::Key_F8 && idle) {
        startReplace();
    }
}

void NoteSearch::restartWith(int key) {
    state_ = State::Idle;
    EditorControl& editor = controls_.editor;
    editor.setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&editor, &press);
}

void NoteSearch::startSearch() {
    if (!chRemp().askForEditor(dialogs_, callers_.main(), SearchRequest::Search)) {
        return;
    }
    session_.take(chRemp().request());
    if (session_.find() == 0) {
        beep();
        controls_.status.say(fruitless);
        return;
    }
    state_ = State::Continuing;
    controls_.status.say(searchKeys);
    controls_.editor.setFocus();
}

void NoteSearch::startReplace() {
    if (!chRemp().askForEditor(dialogs_, callers_.main(), SearchRequest::Replace)) {
        return;
    }
    session_.take(chRemp().request());
    if (session_.replace() == 0) {
        beep();
        controls_.status.say(fruitless);
        return;
    }
    if (chRemp().request().replyMode == SearchRequest::AllSubstitute) {
        return;
    }
    state_ = State::Continuing;
    controls_.status.say(replaceKeys);
    controls_.editor.setFocus();
}

// The search goes on from the editor's caret in the note it shows now, wherever the user left it.
void NoteSearch::continueOperation() {
    const int met = session_.continueLast();
    controls_.editor.setFocus();
    if (met == 0) {
        state_ = State::Idle;
        controls_.status.say(ended);
        return;
    }
    controls_.status.say(chRemp().request().mode == SearchRequest::Search ? searchKeys
                                                                          : replaceKeys);
}

} // namespace qb
