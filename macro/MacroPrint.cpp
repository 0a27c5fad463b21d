#include "macro/MacroPrint.h"

#include "core/CallingWindows.h"
#include "core/Texts.h"
#include "macro/MacroNote.h"
#include "macro/MacroText.h"
#include "output/PrintCommand.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"

#include <QAction>

namespace qb {

MacroPrint::MacroPrint(MacroText& window, MacroNote& note, PrintCommand& printing,
                       CallingWindows& callers, DialogHost& dialogs)
    : QObject(&window), window_(window), note_(note), printing_(printing), callers_(callers),
      dialogs_(dialogs) {
    connect(window.mnuPrint, &QAction::triggered, this, &MacroPrint::print);
}

// Nothing is printed from a note that could not be written: the pages would show the older file.
// No message follows printing that went well or was cancelled: the window's own text is all the
// user looks at. A hidden copy of a document left beside it is told, as a failure is.
void MacroPrint::print() {
    EditorControl& editor = *window_.MEditor;
    if (!note_.write()) {
        editor.setFocus();
        return;
    }
    const PrintChoices choices = printing_.ask(callers_.current());
    const auto outcome = choices.go != 0 ? printing_.print(choices, printing_.edited())
                                         : PrintCommand::Outcome::Cancelled;
    if (outcome == PrintCommand::Outcome::Failed) {
        dialogs_.message(&window_, printing_.failure(), MessageIcon::Exclamation, texts::title);
    } else if (const QString notice = printing_.leftoverNotice(); !notice.isEmpty()) {
        dialogs_.message(&window_, notice, MessageIcon::Exclamation, texts::title);
    }
    editor.setFocus();
}

} // namespace qb
