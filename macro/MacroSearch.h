#pragma once

#include "macro/MacroSearchLoop.h"

#include <QObject>

namespace qb {

class CallingWindows;
class ChRemp;
class Confirm;
class DialogHost;
class MacroText;

// The Search/Replace menu: the shared search and replace dialog, then the macro editor's own loop
// over the occurrences (MacroSearchLoop), asking with SearchCont after each found one whether to
// go on, and with Confirm before each replacement whether to make it. The confirmation dialog
// lives as long as the window and keeps the answer chosen last.
class MacroSearch : public QObject {
    Q_OBJECT
public:
    MacroSearch(MacroText& window, ChRemp& chRemp, CallingWindows& callers, DialogHost& dialogs);

    Confirm& confirm() { return *confirm_; }

private:
    Confirm* confirm_;
    MacroSearchLoop loop_;
};

} // namespace qb
