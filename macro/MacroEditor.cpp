#include "macro/MacroEditor.h"

#include "core/CallingWindows.h"
#include "core/ProgramState.h"
#include "core/Texts.h"
#include "core/ThemeFiles.h"
#include "macro/MacroAppearance.h"
#include "macro/MacroEditCommands.h"
#include "macro/MacroImport.h"
#include "macro/MacroNote.h"
#include "macro/MacroPrint.h"
#include "macro/MacroSearch.h"
#include "macro/MacroText.h"
#include "output/NoteOutput.h"
#include "platform/storage/Files.h"
#include "platform/storage/HelpFile.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/ColorNumber.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/HelpViewer.h"
#include "platform/widgets/WaitCursor.h"
#include "search/NoteSearch.h"
#include "themes/Availability.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QAction>

#include <optional>

namespace qb {

MacroEditor::MacroEditor(MacroLinks links, QObject* parent)
    : QObject(parent), links_(std::move(links)) {}

MacroEditor::~MacroEditor() {
    delete window_;
    delete leaving_.data();
}

void MacroEditor::open() {
    ThemeView& main = links_.main;
    if (window_ != nullptr || !links_.availability.mayOpenMacroEditor() ||
        !links_.store.hasCurrent()) {
        return;
    }
    links_.saving.saveOnLeavingEditor();
    // A note the main window could not write stays there, rather than give way to its older file.
    if (main.editor.note().isModified()) {
        return;
    }
    ProgramState& state = links_.state;
    state.macroFileName = themefiles::noteFileName(links_.store.noteNumber());
    auto window = std::make_unique<MacroText>();
    if (!load(*window)) {
        return;
    }
    main.window.showMinimized();
    links_.callers.enterMacroEditor(*window, *window->MEditor);
    main.window.setEnabled(false);
    window_ = window.release();
    window_->showMaximized();
}

bool MacroEditor::load(MacroText& window) {
    const WaitCursor wait;
    ProgramState& state = links_.state;
    const QString path = state.path(state.macroFileName);
    EditorControl& editor = *window.MEditor;
    auto* appearance =
        new MacroAppearance(window, state, links_.services, links_.main.editor, links_.backdrop);
    appearance->copyBackColorFromMain();
    appearance->copyFontFromMain();
    editor.setSelForeColor(fromColorNumber(state.appearance.selForeColor));
    editor.setSelBackColor(fromColorNumber(state.appearance.selBackColor));
    // A note that is there but cannot be read or shown is not opened: Exit would write the empty
    // text over it. A note file that is missing is created at the first write. The file is looked
    // at before the main window's document is touched, so a refused note leaves it as it was.
    const Files& files = links_.services.files;
    const std::optional<QByteArray> bytes = files.read(path);
    if ((bytes && !NoteDocument::opens(*bytes)) || (!bytes && files.exists(path))) {
        const char* why = bytes ? ThemeSelection::noteTooLarge : texts::missingFile;
        links_.services.dialogs.message(&links_.main.window, QString(why).arg(path),
                                        MessageIcon::Exclamation, texts::title);
        return false;
    }
    // Both windows show the one document of the note.
    // Both windows show the one document of the note. The main window has just written it, so
    // the document is the file already unless the file changed meanwhile: then the file is taken.
    NoteDocument& note = links_.main.editor.note();
    editor.setNote(note);
    if (!bytes) {
        note.clear();
    } else if (*bytes != note.fileBytes()) {
        note.setFileBytes(*bytes);
    }
    window.setTitle(links_.store.currentRecord().value_or(ThemeRecord{}).wording);
    window.showLineCount();
    window.showLinesPerWindow();
    auto* edit = new MacroEditCommands(window, links_.availability, links_.clipboard);
    edit->pasteCheck();
    DialogHost& dialogs = links_.services.dialogs;
    // The replace confirmation is loaded with the window, hidden, and stays until Exit.
    new MacroSearch(window, links_.search.chRemp(), links_.callers, dialogs);

    note_ = std::make_unique<MacroNote>(window, dialogs, links_.services.files, path);
    new MacroImport(window, links_.output.textImport(), links_.callers, dialogs);
    new MacroPrint(window, *note_, links_.output.printing(), links_.callers, dialogs);
    connect(&editor, &EditorControl::lineCountChanged, &window, &MacroText::showLineCount);
    connect(window.mnuSave, &QAction::triggered, this, [this] { note_->save(); });
    connect(window.mnuQuit, &QAction::triggered, this, &MacroEditor::exit);
    connect(&window, &MacroText::closeRequested, this, &MacroEditor::exit);
    connect(&window, &MacroText::helpRequested, this, &MacroEditor::help);
    return true;
}

bool MacroEditor::exit() {
    if (window_ == nullptr || !note_->writeBeforeLeaving()) {
        return false;
    }
    MacroText* window = std::exchange(window_, nullptr);
    window->hide();
    ThemeView& main = links_.main;
    main.window.showNormal();
    // The main window shows the document just written, undo history included. Only a text the
    // user chose to leave unwritten gives way to the file.
    if (main.editor.note().isModified()) {
        main.editor.note().load(links_.services.files, note_->path());
    }
    // The text was laid out for the macro editor's width until its view is gone.
    connect(window->MEditor, &QObject::destroyed, &main.editor, &EditorControl::relayout);
    main.window.setEnabled(true);
    main.window.activateWindow();
    links_.callers.leaveMacroEditor();
    note_.reset();
    // The window may be in the middle of its own event (a menu item, a close request).
    leaving_ = window;
    window->deleteLater();
    return true;
}

void MacroEditor::help(int context) {
    if (help_ == nullptr) {
        const QString path = links_.state.programDir + "/" + links_.helpFileName;
        std::optional<HelpFile> file = HelpFile::load(path);
        if (!file) {
            links_.services.dialogs.message(window_, QString(texts::missingFile).arg(path),
                                            MessageIcon::Exclamation, texts::title);
            return;
        }
        help_ = new HelpViewer(std::move(*file), window_);
    }
    help_->showTopic(context);
}

} // namespace qb
