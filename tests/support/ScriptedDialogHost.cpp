/*
 * Plays the user at modal windows without calling QDialog::exec(): the dialog is shown, the oldest
 * script queued under its objectName acts on it, and the result it left is returned. A script must
 * be queued before its dialog opens and serves once.
 */
#include "tests/support/ScriptedDialogHost.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::test {

void ScriptedDialogHost::onNext(const QString& dialogName, Script script) {
    scripts_[dialogName].append(std::move(script));
}

int ScriptedDialogHost::exec(QDialog& dialog) {
    shown.append(dialog.objectName());
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    auto it = scripts_.find(dialog.objectName());
    if (it != scripts_.end() && !it->isEmpty()) {
        // Taken off the queue before it runs, since a script may itself open a dialog that comes
        // back here.
        Script script = it->takeFirst();
        script(dialog);
    } else {
        ADD_FAILURE() << "no script for dialog " << dialog.objectName().toStdString();
    }
    // Rejecting a dialog the script had already accepted would overwrite its result.
    if (dialog.isVisible()) {
        dialog.reject();
    }
    return dialog.result();
}

void ScriptedDialogHost::message(QWidget*, const QString& text, MessageIcon icon,
                                 const QString& title) {
    messages.append({text, icon, title});
    if (whileMessageShown) {
        whileMessageShown(text);
    }
}

void click(QDialog& dialog, const QString& buttonName) {
    auto* button = dialog.findChild<QAbstractButton*>(buttonName);
    // A failed ASSERT returns from this function only; the calling script goes on.
    ASSERT_NE(button, nullptr) << buttonName.toStdString();
    button->click();
}

void type(QDialog& dialog, const QString& editName, const QString& text) {
    auto* edit = dialog.findChild<QLineEdit*>(editName);
    ASSERT_NE(edit, nullptr) << editName.toStdString();
    edit->clear();
    QTest::keyClicks(edit, text);
}

} // namespace qb::test
