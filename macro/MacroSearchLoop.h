#pragma once

#include "search/NoteSearchSession.h"
#include "search/SearchRequest.h"

#include <functional>

namespace qb {

class NoteDocument;
class TextSelection;

// The macro editor's Search and Replace, apart from its window: what to look for is asked, then
// a search asks after each occurrence found whether to go on, and a replace asks before each
// replacement whether to make it, until the end of the text or the user's stop.
class MacroSearchLoop {
public:
    static constexpr char searchTitle[] = "Quillbox 2.20 : Search ...";
    static constexpr char replaceTitle[] = "Quillbox 2.20 : Search/Replace ...";
    static constexpr char ended[] = "END OF SEARCH.";

    struct Ports {
        AskForSearch ask;
        // Whether the user goes on to the next occurrence.
        std::function<bool()> goOn;
        // The user's reply to the replace confirmation, a NoteSearchSession::Reply.
        std::function<qint16()> confirm;
        // Tells that the search has come to an end, with the command's title.
        std::function<void(const char* text, const char* title)> tell;
        // Gives the focus back to the text when the user stops a search.
        std::function<void()> focusText;
    };

    MacroSearchLoop(NoteDocument& note, TextSelection& selection, Ports ports);

    void search();
    void replace();

private:
    // Asks what to look for and takes the first step; false when nothing is asked or found,
    // which is told.
    bool begin(SearchRequest::Mode mode);
    // The search has come to an end: a beep and a message, with the command's title.
    void end(const char* text, const char* title);
    // The confirmation reply that ends a replacement at once.
    bool replyStops() const;

    Ports ports_;
    NoteSearchSession session_;
    qint16 lastReply_ = NoteSearchSession::ReplaceAllTheRest;
};

} // namespace qb
