#pragma once

#include "search/NoteSearchSession.h"
#include "search/SearchRequest.h"

#include <QObject>

namespace qb {

class CallingWindows;
class ChRemp;
class Confirm;
class DialogHost;
class MacroText;

// The Search/Replace menu: the shared search and replace dialog, then the macro editor's own loop
// over the occurrences, asking after each found one whether to go on, and before each replacement
// whether to make it. The confirmation dialog lives as long as the window and keeps the answer
// chosen last.
class MacroSearch : public QObject {
    Q_OBJECT
public:
    static constexpr char searchTitle[] = "Quillbox 2.20 : Search ...";
    static constexpr char replaceTitle[] = "Quillbox 2.20 : Search/Replace ...";
    static constexpr char ended[] = "END OF SEARCH.";

    MacroSearch(MacroText& window, ChRemp& chRemp, CallingWindows& callers, DialogHost& dialogs);

    Confirm& confirm() { return *confirm_; }

private:
    void search();
    void replace();
    // The search has come to an end: a beep and a message, with the command's title.
    void tell(const char* text, const char* title);
    // The confirmation reply that ends a replacement at once.
    bool replyStops() const;

    MacroText& window_;
    ChRemp& chRemp_;
    CallingWindows& callers_;
    DialogHost& dialogs_;
    Confirm* confirm_;
    NoteSearchSession session_;
};

} // namespace qb
