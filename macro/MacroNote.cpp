/*
 * Saves the document of the window's editor to the one path it was built with. save() skips an
 * unmodified document, while write() and writeBeforeLeaving() try the file every time. A failed
 * write() ends in a message, a failed writeBeforeLeaving() in a question.
 */
#include "macro/MacroNote.h"

#include "core/Texts.h"
#include "macro/MacroText.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"

#include <QMessageBox>
#include <QPushButton>

namespace qb {

MacroNote::MacroNote(MacroText& window, DialogHost& dialogs, Files& files, QString path)
    : window_(window), dialogs_(dialogs), files_(files), path_(std::move(path)) {}

void MacroNote::save() {
    if (window_.MEditor->note().isModified()) {
        write();
    }
}

bool MacroNote::write() {
    if (window_.MEditor->note().save(files_, path_)) {
        return true;
    }
    dialogs_.message(&window_, QString(notWritten).arg(path_), MessageIcon::Exclamation,
                     texts::title);
    return false;
}

bool MacroNote::writeBeforeLeaving() {
    if (window_.MEditor->note().save(files_, path_)) {
        return true;
    }
    QMessageBox question(QMessageBox::Warning, texts::title, QString(notWrittenOnExit).arg(path_),
                         QMessageBox::NoButton, &window_);
    question.setObjectName(questionName);
    QPushButton* stay = question.addButton(stayCaption, QMessageBox::RejectRole);
    stay->setObjectName(stayName);
    QPushButton* leave = question.addButton(leaveCaption, QMessageBox::DestructiveRole);
    leave->setObjectName(leaveName);
    // Escape and the default button both mean staying, so only the Leave button can give up the
    // text.
    question.setDefaultButton(stay);
    question.setEscapeButton(stay);
    dialogs_.exec(question);
    // True here means leaving although nothing was written; MacroEditor::exit() then reloads the
    // file if the document still counts as modified.
    return question.clickedButton() == leave;
}

} // namespace qb
