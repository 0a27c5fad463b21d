#pragma once

#include <QObject>

namespace qb {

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

    MacroText& window_;
};

} // namespace qb
