#pragma once

#include <QObject>

class QPushButton;
class QWidget;

namespace qb {

class Availability;
class Clipboard;
class DialogHost;
class EditorControl;
class Files;
class StatusLine;
struct ProgramState;

// The editing buttons of the main window's toolbar: cut, copy, paste, undo and redo hand their
// action to the editor; Aspect changes the note's font (left button) or background (right button)
// and keeps it in the folder's appearance file. The focus always goes back to the note.
class EditingCommands : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        QPushButton& couper;
        QPushButton& copier;
        QPushButton& coller;
        QPushButton& annuler;
        QPushButton& rétablir;
        QPushButton& fontes;
    };

    EditingCommands(Buttons buttons, EditorControl& editor, QWidget& backdrop,
                    Availability& availability, Clipboard& clipboard, ProgramState& state,
                    Files& files, DialogHost& dialogs, StatusLine& status,
                    QObject* parent = nullptr);

    void cut();
    void copy();
    void paste();
    void undo();
    void redo();
    // Aspect reacts to the button going down, whichever mouse button it is.
    void aspect(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Buttons buttons_;
    EditorControl& editor_;
    QWidget& backdrop_;
    Availability& availability_;
    Clipboard& clipboard_;
    ProgramState& state_;
    Files& files_;
    DialogHost& dialogs_;
    StatusLine& status_;
};

} // namespace qb
