#pragma once

#include <QObject>

class QWidget;

namespace qb {

class EditorControl;
class MacroText;
struct ProgramState;
struct Services;

// The Configuration menu's looks. Font and back colour are chosen for the main editor and kept in
// the folder's appearance file, as the main window's Aspect button does, and the macro editor then
// takes them over; the two selection colours are chosen here and given to both editors. A look that
// cannot be kept in the file stays applied, and the user is told.
class MacroAppearance : public QObject {
    Q_OBJECT
public:
    MacroAppearance(MacroText& window, ProgramState& state, Services& services,
                    EditorControl& mainEditor, QWidget& backdrop);

    // The main editor's font, text colour and background, as the window takes them when it opens.
    void copyFontFromMain();
    void copyBackColorFromMain();

private:
    enum class Selection { Back, Text };

    void font();
    void backColor();
    void selectionColor(Selection which);
    void tellNotSaved();

    MacroText& window_;
    ProgramState& state_;
    Services& services_;
    EditorControl& mainEditor_;
    QWidget& backdrop_;
};

} // namespace qb
