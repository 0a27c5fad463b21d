/*
 * Steps through the occurrences of a text, selecting each one met and, for a replace, acting on
 * the reply given for it. begin() stores the request and runs find() or replace(), which note
 * their kind so that continueLast() can repeat it. The selection in the view is the only record of
 * the position between steps: each step leaves it on its last match or replacement, and the next
 * goes on from its end.
 */
#include "search/NoteSearchSession.h"

#include "platform/text/NoteDocument.h"
#include "platform/text/TextSelection.h"
#include "search/SearchRequest.h"

namespace qb {

NoteSearchSession::NoteSearchSession(NoteDocument& note, TextSelection& selection)
    : note_(note), selection_(selection) {}

void NoteSearchSession::setReplaceConfirmation(ReplaceConfirmation confirm) {
    confirm_ = std::move(confirm);
}

void NoteSearchSession::take(const SearchRequest& request) {
    wholeWord_ = request.wholeWord;
    fromStart_ = request.startOption != 0;
    findText_ = request.searchText;
    // A search leaves the earlier replacement text untouched.
    if (request.mode == SearchRequest::Replace) {
        replaceText_ = request.replacementText;
    }
}

int NoteSearchSession::begin(const SearchRequest& request) {
    take(request);
    return request.mode == SearchRequest::Search ? find() : replace();
}

// The end of the selection and not its start, or a search would meet the selected occurrence
// again.
qsizetype NoteSearchSession::start() const {
    return fromStart_ ? 0 : selection_.selectionEnd();
}

int NoteSearchSession::find() {
    last_ = Kind::Find;
    result_ = findOnce(start());
    return result_;
}

int NoteSearchSession::replace() {
    last_ = Kind::Replace;
    result_ = replaceEach(start());
    return result_;
}

int NoteSearchSession::continueLast() {
    // fromStart_ is passed over here on purpose: starting at 0 again would find the first
    // occurrence at every Continue.
    const qsizetype caret = selection_.selectionEnd();
    result_ = last_ == Kind::Find      ? findOnce(caret)
              : last_ == Kind::Replace ? replaceEach(caret)
                                       : 0;
    return result_;
}

int NoteSearchSession::findOnce(qsizetype position) {
    const NoteDocument::Range match = note_.find(findText_, position, wholeWord_);
    if (!match.found()) {
        // Nothing found leaves the selection where it was.
        return 0;
    }
    selection_.select(match.start, match.end);
    return 1;
}

// The count covers occurrences met, not changed: replies skip, replace, stop on three of them
// return 3 with one replaced.
int NoteSearchSession::replaceEach(qsizetype position) {
    int met = 0;
    for (NoteDocument::Range match = note_.find(findText_, position, wholeWord_); match.found();
         match = note_.find(findText_, position, wholeWord_)) {
        selection_.select(match.start, match.end);
        // Asked after the selection is set, so the user sees which occurrence the question is
        // about.
        const qint16 reply = confirm_ ? confirm_() : qint16(ReplaceAllTheRest);
        if (reply == ReplaceAllTheRest) {
            // The rest goes without asking: one pass over the text, one undo step.
            NoteDocument::Range last;
            // Starts at match.start, so the occurrence just shown is replaced too; it is not yet
            // in met, and the sum keeps those answered before.
            met += note_.replaceAll(findText_, replaceText_, match.start, wholeWord_, last);
            selection_.select(last.start, last.end);
            break;
        }
        ++met;
        if (reply == SkipAndGoOn) {
            position = match.end;
            continue;
        }
        // Stop and unknown values leave the text unchanged and the occurrence selected.
        if (reply != ReplaceAndGoOn && reply != ReplaceAndStop) {
            break;
        }
        // Going on after the replacement keeps one that contains the searched text from being
        // met again.
        const NoteDocument::Range replaced = note_.replace(match.start, match.end, replaceText_);
        // Replacing "a" at 5 to 6 with "aa" gives the range 5 to 7, and the next search begins at
        // 7.
        position = replaced.end;
        selection_.select(replaced.start, replaced.end);
        if (reply == ReplaceAndStop) {
            break;
        }
    }
    return met;
}

} // namespace qb
