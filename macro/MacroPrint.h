#pragma once

#include <QObject>

namespace qb {

class CallingWindows;
class MacroNote;
class MacroText;
class PrintCommand;
class ThemeSelection;
class ThemeStore;
struct ThemeView;

// Print in the Files menu: the note is written (the main editor shows the same document), then
// the shared print dialog and page layout print it, or every theme of the folder. Printing every
// theme makes each one current in the main window in turn; the theme being edited is made current
// again afterwards, so that the main window's wording, record and note stay together.
class MacroPrint : public QObject {
    Q_OBJECT
public:
    struct Main {
        ThemeView& view;
        ThemeSelection& selection;
        ThemeStore& store;
    };

    MacroPrint(MacroText& window, MacroNote& note, PrintCommand& printing, CallingWindows& callers,
               Main main);

private:
    void print();
    void makeCurrentAgain(const QString& wording);

    MacroText& window_;
    MacroNote& note_;
    PrintCommand& printing_;
    CallingWindows& callers_;
    Main main_;
};

} // namespace qb
