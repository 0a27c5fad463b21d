/*
 * Creates the editing, printing and import commands from the shared services, then routes the
 * print and import clicks to them; the editing buttons are handed to their own command.
 */
#include "output/NoteOutput.h"

#include "core/CallingWindows.h"
#include "core/Services.h"
#include "output/EditingCommands.h"
#include "output/PrintCommand.h"
#include "output/TextImport.h"
#include "themes/ThemeView.h"

#include <QPushButton>

namespace qb {

NoteOutput::NoteOutput(Buttons b, QWidget& backdrop, ThemeView& view, ThemeStore& store,
                       const CurrentTheme& current, Availability& availability,
                       Clipboard& clipboard, ProgramState& state, const Services& services,
                       PrintControl& printer, CallingWindows& callers, QObject* parent)
    : QObject(parent) {
    editing_ = new EditingCommands(b.editing, view.editor, backdrop, availability, clipboard, state,
                                   services.files, services.dialogs, view.status, this);
    // The parent argument makes this object the owner, so the raw pointer needs no delete.
    printing_ = new PrintCommand(view, store, current, state, printer, services.files,
                                 services.dialogs, this);
    import_ = new TextImport(store, state, services.files, services.dialogs, view.status, this);
    // The calling window is looked up at each click, not at construction. The lambda holds callers
    // by reference, so it must outlive the connection, which ends with this object or the button.
    connect(&b.imprimer, &QPushButton::clicked, this, [this, &callers] {
        const CallingWindow caller = callers.current();
        printing_->imprimer(caller);
    });
    connect(&b.importer, &QPushButton::clicked, this,
            [this, &callers] { import_->importer(callers.current()); });
}

} // namespace qb
