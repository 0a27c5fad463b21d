#include "search/NoteSearchKeys.h"

#include "platform/widgets/Beep.h"

namespace qb {

NoteSearchKeys::NoteSearchKeys(NoteDocument& note, TextSelection& selection, Ports ports)
    : ports_(std::move(ports)), session_(note, selection) {
    // Every occurrence is answered as the dialog's option says: one and stop, or all of them.
    session_.setReplaceConfirmation([this] {
        return request_->replyMode == SearchRequest::Successively
                   ? qint16(NoteSearchSession::ReplaceAndStop)
                   : qint16(NoteSearchSession::ReplaceAllTheRest);
    });
}

void NoteSearchKeys::keyDown(int key) {
    const bool idle = state_ == State::Idle;
    if (key == Qt::Key_F12 && idle) {
        start(SearchRequest::Search);
    } else if ((key == Qt::Key_F9 || key == Qt::Key_F5) && !idle) {
        state_ = State::Idle;
        ports_.say(cancelled);
    } else if ((key == Qt::Key_F12 || key == Qt::Key_F8) && !idle) {
        continueOperation();
    } else if (key == Qt::Key_F8 && idle) {
        start(SearchRequest::Replace);
    }
}

bool NoteSearchKeys::begin(SearchRequest::Mode mode) {
    const SearchRequest* asked = ports_.ask(mode);
    if (asked == nullptr) {
        return false;
    }
    request_ = asked;
    if (session_.begin(*asked) == 0) {
        beep();
        ports_.say(fruitless);
        return false;
    }
    return true;
}

// A replace of every occurrence at once leaves nothing to continue, and says nothing.
void NoteSearchKeys::start(SearchRequest::Mode mode) {
    if (!begin(mode) ||
        (mode == SearchRequest::Replace && request_->replyMode == SearchRequest::AllSubstitute)) {
        return;
    }
    state_ = State::Continuing;
    ports_.say(mode == SearchRequest::Search ? searchKeys : replaceKeys);
    ports_.focusText();
}

// The search goes on from the caret in the note shown now, wherever the user left it.
void NoteSearchKeys::continueOperation() {
    const int met = session_.continueLast();
    ports_.focusText();
    if (met == 0) {
        state_ = State::Idle;
        ports_.say(ended);
        return;
    }
    ports_.say(request_->mode == SearchRequest::Search ? searchKeys : replaceKeys);
}

} // namespace qb
