#include "macro/MacroEditCommands.h"

#include "macro/MacroText.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/EditorControl.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qb {
namespace {

bool clipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

} // namespace

MacroEditCommands::MacroEditCommands(MacroText& window) : QObject(&window), window_(window) {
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

void MacroEditCommands::pasteCheck() {
    if (clipboardHoldsText()) {
        window_.mnuPaste->setEnabled(true);
    }
}

// Cut and copy empty the clipboard first: with nothing selected, it is left empty.
void MacroEditCommands::cut() {
    QGuiApplication::clipboard()->clear();
    window_.MEditor->cutSelection();
    window_.MEditor->setFocus();
}

void MacroEditCommands::copy() {
    QGuiApplication::clipboard()->clear();
    window_.MEditor->copySelection();
    window_.MEditor->setFocus();
}

void MacroEditCommands::paste() {
    if (clipboardHoldsText()) {
        window_.MEditor->pasteText();
        window_.MEditor->setFocus();
    }
}

// The items are ticked by the menu itself when chosen; the editor follows their new state.
void MacroEditCommands::toggleWrap() {
    window_.MEditor->setWordWrap(window_.mnuWrapA->isChecked());
}

void MacroEditCommands::toggleScrollBar() {
    window_.MEditor->setScrollBarsVerticalOnly(!window_.mnuScroll->isChecked());
}

} // namespace qb
