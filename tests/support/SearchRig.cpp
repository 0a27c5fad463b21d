/*
 * Wires the two searches to the themes rig's controls and models, which are constructed before
 * them and destroyed after them.
 */
#include "tests/support/SearchRig.h"

namespace qb::test {

SearchRig::SearchRig(const DataDir& data, Files& files, Clock& clock, DialogHost& host)
    : ThemeRig(data, files, clock, host), callingWindows(window, *Editor),
      querySearch(view, store, selection(), current),
      noteSearch({*Editor, *Chercher, *Remplacer, status}, current, callingWindows, host) {}

SearchRig::~SearchRig() = default;

} // namespace qb::test
