/*
 * Joins the Search and Replace menu items to a MacroSearchLoop that works on the editor's document
 * and selection. The loop itself knows no dialogs: it calls the functions handed over here, which
 * open a dialog, show a message or move the focus.
 */
#include "macro/MacroSearch.h"

#include "core/CallingWindows.h"
#include "macro/MacroText.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "search/ChRemp.h"
#include "search/Confirm.h"
#include "search/SearchCont.h"

#include <QAction>

namespace qb {

// The loop takes the editor's document once, here, so setNote() must have run before, as it has in
// MacroEditor::load().
MacroSearch::MacroSearch(MacroText& window, ChRemp& chRemp, CallingWindows& callers,
                         DialogHost& dialogs)
    : QObject(&window), confirm_(new Confirm(&window)),
      loop_(window.MEditor->note(), *window.MEditor,
            {[&chRemp, &callers, &dialogs](SearchRequest::Mode mode) {
                 // The calling window is looked up at each question, as it may differ from one to
                 // the next.
                 return chRemp.askForEditor(dialogs, callers.current(), mode);
             },
             [&window, &dialogs] {
                 SearchCont more(&window);
                 dialogs.exec(more);
                 return more.answer() == 1;
             },
             [this, &dialogs] {
                 dialogs.exec(*confirm_);
                 return confirm_->reply();
             },
             [&window, &dialogs](const char* text, const char* title) {
                 dialogs.message(&window, text, MessageIcon::Information, title);
             },
             [&window] { window.MEditor->setFocus(); }}) {
    connect(window.mnuSearch, &QAction::triggered, this, [this] { loop_.search(); });
    connect(window.mnuReplace, &QAction::triggered, this, [this] { loop_.replace(); });
}

} // namespace qb
