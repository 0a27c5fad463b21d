#pragma once

#include <QObject>

namespace qb {

class CallingWindows;
class DialogHost;
class MacroNote;
class MacroText;
class PrintCommand;

// Print in the Files menu: the note is written (the main editor shows the same document), then
// the shared print dialog and page layout print it, or every theme of the folder, with the text of
// this window for the theme being edited. What fails is said over this window.
class MacroPrint : public QObject {
    Q_OBJECT
public:
    MacroPrint(MacroText& window, MacroNote& note, PrintCommand& printing, CallingWindows& callers,
               DialogHost& dialogs);

private:
    void print();

    MacroText& window_;
    MacroNote& note_;
    PrintCommand& printing_;
    CallingWindows& callers_;
    DialogHost& dialogs_;
};

} // namespace qb
