#pragma once

#include "search/NoteSearchSession.h"
#include "search/SearchRequest.h"

#include <QString>

#include <functional>

namespace qb {

class NoteDocument;
class TextSelection;

// What the search keys do in the main window's note, apart from the window: F12 searches and F8
// replaces, asking first what to look for; once an operation is begun either key goes on with it
// and F9 or F5 cancels it, until it ends or a note is shown. What happens is told on the status
// line.
class NoteSearchKeys {
public:
    static constexpr char fruitless[] = "FRUITLESS SEARCH.";
    static constexpr char searchKeys[] = "F12 : Continue | F9 : Cancel";
    static constexpr char replaceKeys[] = "F8 : Continue | F5 : Cancel";
    static constexpr char cancelled[] = "Search cancelled.";
    static constexpr char ended[] = "End of search.";

    enum class State { Idle, Continuing };

    // What the keys work with besides the note.
    struct Ports {
        AskForSearch ask;
        std::function<void(const QString&)> say;
        // Gives the focus back to the text after a step that found something.
        std::function<void()> focusText;
    };

    NoteSearchKeys(NoteDocument& note, TextSelection& selection, Ports ports);

    // A function key pressed in the note.
    void keyDown(int key);
    // Nothing is left to continue: another note is shown, or a button starts afresh.
    void reset() { state_ = State::Idle; }
    State state() const { return state_; }

private:
    // Asks what to look for and takes the first step; false when nothing is asked or found.
    bool begin(SearchRequest::Mode mode);
    void start(SearchRequest::Mode mode);
    void continueOperation();

    Ports ports_;
    NoteSearchSession session_;
    const SearchRequest* request_ = nullptr;
    State state_ = State::Idle;
};

} // namespace qb
