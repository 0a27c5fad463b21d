#include "output/TextImport.h"

#include "core/CallingWindows.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/StatusLine.h"
#include "platform/widgets/WaitCursor.h"
#include "themes/ThemeStore.h"

namespace qb {

TextImport::TextImport(ThemeStore& store, ProgramState& state, Files& files, DialogHost& dialogs,
                       StatusLine& status, QObject* parent)
    : QObject(parent), store_(store), state_(state), files_(files), dialogs_(dialogs),
      status_(status) {}

void TextImport::importer(const CallingWindow& caller) {
    const Choice choice = ask(caller);
    caller.editor.setFocus();
    if (choice.cancelled == 0) {
        replaceNote(choice.file, caller.editor);
    }
}

TextImport::Choice TextImport::ask(const CallingWindow& caller, const QString& caption) {
    Import dialog(
        caller, files_, state_.importDir, volumes_ ? *volumes_ : Import::mountedVolumes(),
        [this](const QString& dir) { return remember(dir); }, caption);
    dialogs_.exec(dialog);
    choice_ = {dialog.cancelled(), dialog.chosenFile()};
    return choice_;
}

bool TextImport::replaceNote(const QString& file, EditorControl& editor) {
    WaitCursor hourglass;
    const QString note = store_.notePath();
    // The copy is whole or not at all: a failure leaves the note file as it was, and the editor,
    // which still shows that note, is left alone too.
    if (!files_.copy(file, note)) {
        status_.say(copyFailed);
        return false;
    }
    editor.action(EditorControl::Clear);
    editor.loadFile(note);
    return true;
}

bool TextImport::remember(const QString& dir) {
    const QString previous = state_.importDir;
    state_.importDir = dir;
    if (!Registry(state_, files_).rewrite()) {
        state_.importDir = previous;
        status_.say(rememberFailed);
        return false;
    }
    return true;
}

} // namespace qb
