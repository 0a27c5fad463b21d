#pragma once

#include "platform/widgets/DialogHost.h"
#include "tests/support/QtPrinters.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace qb::test {

// Plays the user's part in modal windows: when a dialog is shown, the next script queued for its
// objectName acts on it (types, clicks). A dialog that the script leaves open is cancelled.
// Every message box is recorded and answered with OK.
class ScriptedDialogHost : public DialogHost {
public:
    struct Message {
        QString text;
        MessageIcon icon;
        QString title;
    };
    using Script = std::function<void(QDialog&)>;

    void onNext(const QString& dialogName, Script script);
    int exec(QDialog& dialog) override;
    void message(QWidget* parent, const QString& text, MessageIcon icon,
                 const QString& title) override;

    QList<Message> messages;
    // Runs while each message box is shown, as the event loop turns under it.
    std::function<void(const QString& text)> whileMessageShown;
    QStringList shown; // objectNames of the dialogs shown, in order

private:
    QHash<QString, QList<Script>> scripts_;
};

// Clicks the button of the dialog with the given objectName.
void click(QDialog& dialog, const QString& buttonName);
// Replaces the text of the line edit with the given objectName, as typed.
void type(QDialog& dialog, const QString& editName, const QString& text);

} // namespace qb::test
