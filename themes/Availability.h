#pragma once

#include "themes/CurrentTheme.h"

#include <QObject>

namespace qb {

class Clipboard;

// What the user may do now in the main window, from what is current (the theme's state and its
// note, the folder's count) and the clipboard: the views enable their controls from it and the
// commands ask it before they act. A fruitless abstract search leaves the theme refused, so it
// takes the commands away as a typed wording that is not there does.
class Availability : public QObject {
    Q_OBJECT
public:
    // What is allowed at one moment.
    struct Allowed {
        bool edit = false;
        bool copy = false;
        bool paste = false;
        bool print = false;
        bool macroEditor = false;
        // Find and replace in the note.
        bool searchNote = false;
        // The abstract search, Modify and Delete.
        bool themes = false;

        bool operator==(const Allowed&) const = default;
    };

    Availability(const CurrentTheme& current, const Clipboard& clipboard,
                 QObject* parent = nullptr);

    Allowed allowed() const;

    // The note can be typed in: a theme is shown and its note was not refused as too large.
    bool mayEdit() const;
    // The commands on the current theme (cut, copy, undo, redo, Aspect, print, import, vocal,
    // find, replace) and its abstract: a theme is shown.
    bool onTheme() const { return current_.isShown(); }
    bool mayCopy() const { return onTheme(); }
    // The clipboard holds text and the note can take it.
    bool mayPaste() const;
    bool mayOpenMacroEditor() const { return mayEdit(); }
    // The commands on the folder's themes: the abstract search, Modify, Delete.
    bool folderHasThemes() const { return current_.count() > 0; }

    // Paste is offered in the main window once a check finds that it may paste, and by every cut
    // or copy, whatever they left on the clipboard; it stays offered until what is current
    // changes, which checks again.
    bool pasteOffered() const { return pasteOffered_; }
    void checkPaste();
    void offerPaste();

    // The note editor is the main window's focused control, the one typing goes to while the
    // window is active; it stays so while another window is.
    bool noteFocused() const { return noteFocused_; }
    void setNoteFocused(bool focused);

signals:
    void pasteOfferChanged(bool offered);

private:
    void setPasteOffered(bool offered);

    const CurrentTheme& current_;
    const Clipboard& clipboard_;
    bool pasteOffered_ = false;
    bool noteFocused_ = false;
};

} // namespace qb
