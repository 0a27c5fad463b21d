#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace qb {

enum class MessageIcon { None, Information, Exclamation, Critical, Question };

// Every modal window and message box of the program is shown through the host, so that a test can
// play the user's part.
class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows the dialog modally; returns its result code when it closes.
    virtual int exec(QDialog& dialog) = 0;
    // A modal message box with one OK button.
    virtual void message(QWidget* parent, const QString& text, MessageIcon icon,
                         const QString& title) = 0;
};

// The program's host: real modal windows.
class ModalDialogHost : public DialogHost {
public:
    int exec(QDialog& dialog) override;
    void message(QWidget* parent, const QString& text, MessageIcon icon,
                 const QString& title) override;
};

} // namespace qb
