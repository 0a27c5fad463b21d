#pragma once

#include <QObject>

namespace qb {

class Availability;
class Clipboard;
class MacroText;

// The Edit menu and the two display choices of the macro editor: undo, redo, cut, copy, paste,
// delete and wrap act on the editor; automatic wrap and the horizontal scroll bar are ticked
// choices; Paste is offered once the window finds that it may paste (text on the clipboard, a note
// to take it), and stays offered.
class MacroEditCommands : public QObject {
    Q_OBJECT
public:
    MacroEditCommands(MacroText& window, const Availability& availability, Clipboard& clipboard);

    void pasteCheck();

private:
    void cut();
    void copy();
    void paste();
    void toggleWrap();
    void toggleScrollBar();

    MacroText& window_;
    const Availability& availability_;
    Clipboard& clipboard_;
};

} // namespace qb
