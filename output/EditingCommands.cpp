#include "output/EditingCommands.h"

#include "core/Appearance.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/StatusLine.h"
#include "themes/Availability.h"

#include <QMouseEvent>
#include <QPushButton>

namespace qb {

EditingCommands::EditingCommands(Buttons buttons, EditorControl& editor, QWidget& backdrop,
                                 Availability& availability, Clipboard& clipboard,
                                 ProgramState& state, Files& files, DialogHost& dialogs,
                                 StatusLine& status, QObject* parent)
    : QObject(parent), buttons_(buttons), editor_(editor), backdrop_(backdrop),
      availability_(availability), clipboard_(clipboard), state_(state), files_(files),
      dialogs_(dialogs), status_(status) {
    connect(&buttons_.couper, &QPushButton::clicked, this, &EditingCommands::cut);
    connect(&buttons_.copier, &QPushButton::clicked, this, &EditingCommands::copy);
    connect(&buttons_.coller, &QPushButton::clicked, this, &EditingCommands::paste);
    connect(&buttons_.annuler, &QPushButton::clicked, this, &EditingCommands::undo);
    connect(&buttons_.rétablir, &QPushButton::clicked, this, &EditingCommands::redo);
    buttons_.fontes.installEventFilter(this);
}

// The clipboard is emptied first, so a cut or copy of nothing leaves nothing to paste.
void EditingCommands::cut() {
    clipboard_.clear();
    editor_.cutSelection();
    availability_.offerPaste();
    editor_.setFocus();
}

void EditingCommands::copy() {
    clipboard_.clear();
    editor_.copySelection();
    availability_.offerPaste();
    editor_.setFocus();
}

// Copy is not allowed while no theme is shown, or after a search that found none: nothing is
// pasted then, even though Paste may still be offered.
void EditingCommands::paste() {
    if (!availability_.mayCopy()) {
        return;
    }
    editor_.pasteText();
    editor_.setFocus();
}

void EditingCommands::undo() {
    editor_.undo();
    editor_.setFocus();
}

void EditingCommands::redo() {
    editor_.redo();
    editor_.setFocus();
}

void EditingCommands::aspect(Qt::MouseButton button) {
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        CommonDialog dialogue1(dialogs_, editor_.window());
        const Appearance::Kind kind =
            button == Qt::LeftButton ? Appearance::Kind::Characters : Appearance::Kind::Background;
        if (!Appearance(state_, files_).change(kind, dialogue1, editor_, backdrop_)) {
            status_.say(Appearance::notSaved);
        }
    }
    editor_.setFocus();
}

bool EditingCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &buttons_.fontes && event->type() == QEvent::MouseButtonPress &&
        availability_.onTheme()) {
        // Taken here, so the button is not left looking pressed behind the dialog.
        aspect(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
