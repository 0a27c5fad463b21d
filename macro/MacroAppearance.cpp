#include "macro/MacroAppearance.h"

#include "core/Appearance.h"
#include "core/ProgramState.h"
#include "core/Services.h"
#include "core/Texts.h"
#include "macro/MacroText.h"
#include "platform/widgets/ColorNumber.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"

#include <QAction>

namespace qb {

MacroAppearance::MacroAppearance(MacroText& window, ProgramState& state, Services& services,
                                 EditorControl& mainEditor, QWidget& backdrop)
    : QObject(&window), window_(window), state_(state), services_(services),
      mainEditor_(mainEditor), backdrop_(backdrop) {
    connect(window.mnuFont, &QAction::triggered, this, &MacroAppearance::font);
    connect(window.mnuColor, &QAction::triggered, this, &MacroAppearance::backColor);
    connect(window.mnuSelBC, &QAction::triggered, this,
            [this] { selectionColor(Selection::Back); });
    connect(window.mnuSelTC, &QAction::triggered, this,
            [this] { selectionColor(Selection::Text); });
}

void MacroAppearance::copyFontFromMain() {
    EditorControl& editor = *window_.MEditor;
    const QFont f = mainEditor_.font();
    editor.setFontName(f.family());
    editor.setFontSize(f.pointSizeF());
    editor.setFontBold(f.bold());
    editor.setFontItalic(f.italic());
    editor.setFontStrikethru(f.strikeOut());
    editor.setFontUnderline(f.underline());
    editor.setForeColor(mainEditor_.foreColor());
}

void MacroAppearance::copyBackColorFromMain() {
    window_.MEditor->setBackColor(mainEditor_.backColor());
}

// The main window's status line is out of sight while the macro editor is open: an appearance
// that could not be kept is told in a message box.
void MacroAppearance::tellNotSaved() {
    services_.dialogs.message(&window_, Appearance::notSaved, MessageIcon::Exclamation,
                              texts::title);
}

void MacroAppearance::font() {
    CommonDialog dialog(services_.dialogs, &window_);
    if (!Appearance(state_, services_.files)
             .change(Appearance::Kind::Characters, dialog, mainEditor_, backdrop_)) {
        tellNotSaved();
    }
    copyFontFromMain();
    window_.MEditor->setFocus();
}

void MacroAppearance::backColor() {
    CommonDialog dialog(services_.dialogs, &window_);
    if (!Appearance(state_, services_.files)
             .change(Appearance::Kind::Background, dialog, mainEditor_, backdrop_)) {
        tellNotSaved();
    }
    copyBackColorFromMain();
    window_.MEditor->setFocus();
}

// A cancelled dialog gives back the colour it started from, which is applied and kept as it was.
// A file that cannot be rewritten leaves the colour on the editors and in the settings, and the
// user is told.
void MacroAppearance::selectionColor(Selection which) {
    EditorControl& editor = *window_.MEditor;
    CommonDialog dialog(services_.dialogs, &window_);
    dialog.setColor(which == Selection::Back ? editor.selBackColor() : editor.selForeColor());
    dialog.setFlags(1);
    dialog.showColor();
    const QColor chosen = dialog.color();
    if (which == Selection::Back) {
        editor.setSelBackColor(chosen);
        mainEditor_.setSelBackColor(chosen);
        state_.appearance.selBackColor = toColorNumber(chosen);
    } else {
        editor.setSelForeColor(chosen);
        mainEditor_.setSelForeColor(chosen);
        state_.appearance.selForeColor = toColorNumber(chosen);
    }
    if (!Appearance(state_, services_.files).rewrite()) {
        tellNotSaved();
    }
    editor.setFocus();
}

} // namespace qb
