/*
 * Ties the macro window's edit and view menu items to its editor. Undo, redo, delete and the
 * wrapping and scroll bar items act on the editor directly, while cut and copy clear the clipboard
 * first and paste asks the availability rules. Those rules are also asked each time the window or
 * its caption bar becomes active again, to enable the Paste item.
 */
#include "macro/MacroEditCommands.h"

#include "macro/MacroText.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/EditorControl.h"
#include "themes/Availability.h"

#include <QAction>

namespace qb {

// The window is the parent and deletes this object with itself; the clipboard and the availability
// rules are only referenced and must live as long.
MacroEditCommands::MacroEditCommands(MacroText& window, const Availability& availability,
                                     Clipboard& clipboard)
    : QObject(&window), window_(window), availability_(availability), clipboard_(clipboard) {
    MacroText& w = window;
    connect(w.mnuCancel, &QAction::triggered, this, [this] {
        window_.MEditor->undo();
        window_.MEditor->setFocus();
    });
    connect(w.mnuRestore, &QAction::triggered, this, [this] {
        window_.MEditor->redo();
        window_.MEditor->setFocus();
    });
    connect(w.mnuCut, &QAction::triggered, this, &MacroEditCommands::cut);
    connect(w.mnuCopy, &QAction::triggered, this, &MacroEditCommands::copy);
    connect(w.mnuPaste, &QAction::triggered, this, &MacroEditCommands::paste);
    connect(w.mnuDelete, &QAction::triggered, this, [this] { window_.MEditor->deleteSelection(); });
    connect(w.mnuWrap, &QAction::triggered, this, [this] { window_.MEditor->wrapLines(); });
    connect(w.mnuWrapA, &QAction::triggered, this, &MacroEditCommands::toggleWrap);
    connect(w.mnuScroll, &QAction::triggered, this, &MacroEditCommands::toggleScrollBar);
    connect(&w, &MacroText::activated, this, &MacroEditCommands::pasteCheck);
    connect(w.vsInForm1, &CaptionBar::reactivated, this, &MacroEditCommands::pasteCheck);
}

// This only ever enables the item: a refusal leaves it as it was, so an enabled item does not
// prove that pasting is still allowed.
void MacroEditCommands::pasteCheck() {
    if (availability_.mayPaste()) {
        window_.mnuPaste->setEnabled(true);
    }
}

// Cut and copy empty the clipboard first: with nothing selected, it is left empty.
void MacroEditCommands::cut() {
    clipboard_.clear();
    window_.MEditor->cutSelection();
    window_.MEditor->setFocus();
}

void MacroEditCommands::copy() {
    clipboard_.clear();
    window_.MEditor->copySelection();
    window_.MEditor->setFocus();
}

// Asked again at the moment of pasting, since the item may have been enabled by an earlier check.
// A refusal leaves text and focus alone.
void MacroEditCommands::paste() {
    if (availability_.mayPaste()) {
        window_.MEditor->pasteText();
        window_.MEditor->setFocus();
    }
}

// The items are ticked by the menu itself when chosen; the editor follows their new state.
void MacroEditCommands::toggleWrap() {
    window_.MEditor->setWordWrap(window_.mnuWrapA->isChecked());
}

// The sense is inverted: a ticked item passes false, an unticked one passes true and leaves the
// vertical bar only.
void MacroEditCommands::toggleScrollBar() {
    window_.MEditor->setScrollBarsVerticalOnly(!window_.mnuScroll->isChecked());
}

} // namespace qb
