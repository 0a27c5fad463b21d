#pragma once

#include <QObject>

namespace qb {

class EditorControl;
class MacroText;

// The Edit menu and the two display choices of the macro editor: undo, redo, cut, copy, paste,
// delete and wrap act on the editor; automatic wrap and the horizontal scroll bar are ticked
// choices; Paste is offered once the window finds text on the clipboard, and stays offered.
class MacroEditCommands : public QObject {
    Q_OBJECT
public:
    explicit MacroEditCommands(MacroText& window);

    void pasteCheck();

private:
    void cut();
    void copy();
    void paste();
    void toggleWrap();
    void toggleScrollBar();
    // The editing command, then the focus back to the text.
    void act(void (EditorControl::*command)());

    MacroText& window_;
};

} // namespace qb
