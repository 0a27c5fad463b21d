/*
 * Runs a search or a replacement as a series of session steps, fetching the user's answers through
 * the ports. begin() asks what to look for and takes the first step; search() and replace() then
 * repeat continueLast() until it returns 0 or the user stops. The last confirmation reply stays in
 * lastReply_, which tells replace() whether to go on.
 */
#include "macro/MacroSearchLoop.h"

#include "platform/widgets/Beep.h"
#include "search/NoteSearchKeys.h"

namespace qb {

MacroSearchLoop::MacroSearchLoop(NoteDocument& note, TextSelection& selection, Ports ports)
    : ports_(std::move(ports)), session_(note, selection) {
    // The session calls back through this pointer, so the loop must stay at the address where it
    // was built.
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

bool MacroSearchLoop::begin(SearchRequest::Mode mode) {
    const SearchRequest* asked = ports_.ask(mode);
    if (asked == nullptr) {
        return false;
    }
    if (session_.begin(*asked) == 0) {
        end(NoteSearchKeys::fruitless, mode == SearchRequest::Search ? searchTitle : replaceTitle);
        return false;
    }
    return true;
}

void MacroSearchLoop::search() {
    if (!begin(SearchRequest::Search)) {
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
    if (!begin(SearchRequest::Replace)) {
        return;
    }
    // The first step may already have asked, so its reply is tested before another step. A stopped
    // replacement still gets the closing message, unlike a stopped search.
    while (!replyStops()) {
        if (session_.continueLast() == 0) {
            break;
        }
    }
    end(ended, replaceTitle);
}

} // namespace qb
