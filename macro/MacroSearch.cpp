#include "macro/MacroSearch.h"

#include "core/CallingWindows.h"
#include "macro/MacroText.h"
#include "platform/widgets/Beep.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "search/ChRemp.h"
#include "search/Confirm.h"
#include "search/NoteSearchKeys.h"
#include "search/SearchCont.h"

#include <QAction>

namespace qb {

MacroSearch::MacroSearch(MacroText& window, ChRemp& chRemp, CallingWindows& callers,
                         DialogHost& dialogs)
    : QObject(&window), window_(window), chRemp_(chRemp), callers_(callers), dialogs_(dialogs),
      confirm_(new Confirm(&window)), session_(window.MEditor->note(), *window.MEditor) {
    connect(window.mnuSearch, &QAction::triggered, this, &MacroSearch::search);
    connect(window.mnuReplace, &QAction::triggered, this, &MacroSearch::replace);
    session_.setReplaceConfirmation([this] {
        dialogs_.exec(*confirm_);
        return confirm_->reply();
    });
}

void MacroSearch::tell(const char* text, const char* title) {
    beep();
    dialogs_.message(&window_, text, MessageIcon::Information, title);
}

bool MacroSearch::replyStops() const {
    return confirm_->reply() == NoteSearchSession::Stop ||
           confirm_->reply() == NoteSearchSession::ReplaceAndStop;
}

void MacroSearch::search() {
    if (!chRemp_.askForEditor(dialogs_, callers_.current(), SearchRequest::Search)) {
        return;
    }
    session_.take(chRemp_.request());
    if (session_.find() == 0) {
        tell(NoteSearchKeys::fruitless, searchTitle);
        return;
    }
    SearchCont more(&window_);
    for (;;) {
        dialogs_.exec(more);
        if (more.answer() != 1) {
            window_.MEditor->setFocus();
            return;
        }
        if (session_.continueLast() == 0) {
            tell(ended, searchTitle);
            return;
        }
    }
}

// Each pass goes on to the end of the text unless the user stops it, so the loop ends with the
// first pass that meets nothing more.
void MacroSearch::replace() {
    if (!chRemp_.askForEditor(dialogs_, callers_.current(), SearchRequest::Replace)) {
        return;
    }
    session_.take(chRemp_.request());
    if (session_.replace() == 0) {
        tell(NoteSearchKeys::fruitless, replaceTitle);
        return;
    }
    while (!replyStops()) {
        if (session_.continueLast() == 0) {
            break;
        }
    }
    tell(ended, replaceTitle);
}

} // namespace qb
