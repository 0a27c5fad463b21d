#pragma once

#include "core/CallingWindows.h"
#include "search/NoteSearch.h"
#include "search/QuerySearch.h"
#include "tests/support/ThemeRig.h"

namespace qb::test {

// The search room over the themes rig: the query search of the search panel and the search and
// replace in the note, with the main window as the only calling window.
class SearchRig : public ThemeRig {
public:
    SearchRig(const DataDir& data, Files& files, Clock& clock, DialogHost& dialogs);
    ~SearchRig();

    CallingWindows callingWindows;
    QuerySearch querySearch;
    NoteSearch noteSearch;
};

} // namespace qb::test
