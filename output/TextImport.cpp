#include "output/TextImport.h"

#include "core/CallingWindows.h"
#include "core/ProgramState.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"
#include "platform/text/NoteDocument.h"
#include "platform/text/NoteText.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/StatusLine.h"
#include "platform/widgets/WaitCursor.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"

#include <QTextCursor>

#include <optional>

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
    // What cannot be shown is refused before anything is written: the note file would otherwise
    // hold what the editor cannot show, and the next load would find it too large.
    const std::optional<QByteArray> bytes = files_.read(file);
    if (!bytes) {
        return refuse(copyFailed);
    }
    if (!notetext::isText(*bytes)) {
        return refuse(QString(notText).arg(file));
    }
    if (!NoteDocument::showable(*bytes)) {
        return refuse(QString(ThemeSelection::noteTooLarge).arg(file));
    }
    // The copy is whole or not at all: a failure leaves the note file as it was, and the editor,
    // which still shows that note, is left alone too.
    if (!files_.replace(store_.notePath(), *bytes)) {
        return refuse(copyFailed);
    }
    editor.note().takeFileBytes(*bytes);
    failure_.clear();
    return true;
}

bool TextImport::refuse(const QString& why) {
    failure_ = why;
    status_.say(why);
    return false;
}

bool TextImport::insertFile(const QString& file, EditorControl& editor) {
    const std::optional<QByteArray> bytes = files_.read(file);
    const QTextCursor caret = editor.textCursor();
    return bytes && editor.note().insertBytes(caret.selectionStart(), caret.selectionEnd(), *bytes);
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
