#pragma once

#include <QObject>

class QWidget;

namespace qb {

class EditorControl;

// The window a shared dialog (search and replace, print, import) serves: it places itself over
// `window`, works on `editor`, and shows or hides what differs for the macro editor.
struct CallingWindow {
    QWidget& window;
    EditorControl& editor;
    bool macroEditor = false;
};

// Which window is calling the shared dialogs. MacroActive is 1 from the moment the macro editor
// opens until it closes, and 0 otherwise; it is set here and nowhere else. Entering and leaving
// the macro editor are signalled, so the program can pause what the main window runs meanwhile.
class CallingWindows : public QObject {
    Q_OBJECT
public:
    CallingWindows(QWidget& mainWindow, EditorControl& mainEditor);

    int macroActive() const { return macroActive_; }
    // The main window while MacroActive is 0, the macro editor while it is 1.
    CallingWindow current() const;
    CallingWindow main() const;

    void enterMacroEditor(QWidget& window, EditorControl& editor);
    void leaveMacroEditor();

signals:
    void macroEditorEntered();
    void macroEditorLeft();

private:
    QWidget& mainWindow_;
    EditorControl& mainEditor_;
    QWidget* macroWindow_ = nullptr;
    EditorControl* macroEditor_ = nullptr;
    int macroActive_ = 0;
};

} // namespace qb
