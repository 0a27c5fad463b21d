#include "output/EditingCommands.h"

#include "core/Appearance.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/StatusLine.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace qb {

EditingCommands::EditingCommands(Buttons buttons, EditorControl& editor, QWidget& backdrop,
                                 ProgramState& state, Files& files, DialogHost& dialogs,
                                 StatusLine& status, QObject* parent)
    : QObject(parent), buttons_(buttons), editor_(editor), backdrop_(backdrop), state_(state),
      files_(files), dialogs_(dialogs), status_(status) {
    connect(&buttons_.couper, &QPushButton::clicked, this, &EditingCommands::cut);
    connect(&buttons_.copier, &QPushButton::clicked, this, &EditingCommands::copy);
    connect(&buttons_.coller, &QPushButton::clicked, this, &EditingCommands::paste);
    connect(&buttons_.annuler, &QPushButton::clicked, this, &EditingCommands::undo);
    connect(&buttons_.rétablir, &QPushButton::clicked, this, &EditingCommands::redo);
    buttons_.fontes.installEventFilter(this);
}

// The clipboard is emptied first, so a cut or copy of nothing leaves nothing to paste.
void EditingCommands::cut() {
    QGuiApplication::clipboard()->clear();
    editor_.cutSelection();
    buttons_.coller.setEnabled(true);
    editor_.setFocus();
}

void EditingCommands::copy() {
    QGuiApplication::clipboard()->clear();
    editor_.copySelection();
    buttons_.coller.setEnabled(true);
    editor_.setFocus();
}

// Copy is off while no theme is shown, or after a search that found none: nothing is pasted then,
// even though Paste may still be on.
void EditingCommands::paste() {
    if (!buttons_.copier.isEnabled()) {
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
        buttons_.fontes.isEnabled()) {
        // Taken here, so the button is not left looking pressed behind the dialog.
        aspect(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
