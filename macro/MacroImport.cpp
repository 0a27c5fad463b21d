/*
 * Takes a file chosen in the shared import dialog into the macro editor, either in place of the
 * note or at the caret. Both handlers ask first, give the focus back to the text whatever the
 * answer, and only then touch the editor.
 */
#include "macro/MacroImport.h"

#include "core/CallingWindows.h"
#include "core/Texts.h"
#include "macro/MacroText.h"
#include "output/TextImport.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/WaitCursor.h"

#include <QAction>

namespace qb {

MacroImport::MacroImport(MacroText& window, TextImport& import, CallingWindows& callers,
                         DialogHost& dialogs)
    : QObject(&window), window_(window), import_(import), callers_(callers), dialogs_(dialogs) {
    connect(window.mnuImport, &QAction::triggered, this, &MacroImport::importFile);
    connect(window.mnuInsert, &QAction::triggered, this, &MacroImport::insertFile);
}

// The main window's status line is out of sight while the macro editor is open: a failure is
// told in a message box.
void MacroImport::tell(const QString& text) {
    dialogs_.message(&window_, text, MessageIcon::Exclamation, texts::title);
}

void MacroImport::importFile() {
    const TextImport::Choice choice = import_.ask(callers_.current());
    window_.MEditor->setFocus();
    // The test for a cancelled dialog comes first, so replaceNote runs only with a file that was
    // chosen, and failure() is read only after a call that failed.
    if (choice.cancelled == 0 && !import_.replaceNote(choice.file, *window_.MEditor)) {
        tell(import_.failure());
    }
}

void MacroImport::insertFile() {
    const TextImport::Choice choice = import_.ask(callers_.current(), insertCaption);
    window_.MEditor->setFocus();
    if (choice.cancelled != 0) {
        return;
    }
    // Made after the cancel test, so a cancelled dialog shows no wait cursor.
    const WaitCursor hourglass;
    if (!import_.insertFile(choice.file, *window_.MEditor)) {
        tell(insertFailed);
    }
}

} // namespace qb
