#include "macro/MacroSearchLoop.h"

#include "platform/widgets/Beep.h"
#include "search/NoteSearchKeys.h"

namespace qb {

MacroSearchLoop::MacroSearchLoop(NoteDocument& note, TextSelection& selection, Ports ports)
    : ports_(std::move(ports)), session_(note, selection) {
    session_.setReplaceConfirmation([this] {
        lastReply_ = ports_.confirm();
        return lastReply_;
    });
}

void MacroSearchLoop::end(const char* text, const char* title) {
    beep();
    ports_.tell(text, title);
}

bool MacroSearchLoop::replyStops() const {
    return lastReply_ == NoteSearchSession::Stop || lastReply_ == NoteSearchSession::ReplaceAndStop;
}

void MacroSearchLoop::search() {
    const SearchRequest* asked = ports_.ask(SearchRequest::Search);
    if (asked == nullptr) {
        return;
    }
    session_.take(*asked);
    if (session_.find() == 0) {
        end(NoteSearchKeys::fruitless, searchTitle);
        return;
    }
    for (;;) {
        if (!ports_.goOn()) {
            ports_.focusText();
            return;
        }
        if (session_.continueLast() == 0) {
            end(ended, searchTitle);
            return;
        }
    }
}

// Each pass goes on to the end of the text unless the user stops it, so the loop ends with the
// first pass that meets nothing more.
void MacroSearchLoop::replace() {
    const SearchRequest* asked = ports_.ask(SearchRequest::Replace);
    if (asked == nullptr) {
        return;
    }
    session_.take(*asked);
    if (session_.replace() == 0) {
        end(NoteSearchKeys::fruitless, replaceTitle);
        return;
    }
    while (!replyStops()) {
        if (session_.continueLast() == 0) {
            break;
        }
    }
    end(ended, replaceTitle);
}

} // namespace qb
