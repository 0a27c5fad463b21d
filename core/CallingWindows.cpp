/*
 * Remembers the macro editor's window and editor while it is open, and gives the shared dialogs
 * that pair or the main one. None of these objects is owned here.
 */
#include "core/CallingWindows.h"

namespace qb {

CallingWindows::CallingWindows(QWidget& mainWindow, EditorControl& mainEditor)
    : mainWindow_(mainWindow), mainEditor_(mainEditor) {}

CallingWindow CallingWindows::main() const {
    return {mainWindow_, mainEditor_, false};
}

CallingWindow CallingWindows::current() const {
    if (macroActive_ == 1 && macroWindow_ != nullptr && macroEditor_ != nullptr) {
        return {*macroWindow_, *macroEditor_, true};
    }
    return main();
}

void CallingWindows::enterMacroEditor(QWidget& window, EditorControl& editor) {
    macroWindow_ = &window;
    macroEditor_ = &editor;
    macroActive_ = 1;
    // Emitted once the state is set, so a directly connected slot already gets the macro editor
    // from current().
    emit macroEditorEntered();
}

void CallingWindows::leaveMacroEditor() {
    macroActive_ = 0;
    macroWindow_ = nullptr;
    macroEditor_ = nullptr;
    emit macroEditorLeft();
}

} // namespace qb
