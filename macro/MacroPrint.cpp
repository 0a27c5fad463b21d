#include "macro/MacroPrint.h"

#include "core/CallingWindows.h"
#include "core/ThemeFiles.h"
#include "macro/MacroNote.h"
#include "macro/MacroText.h"
#include "output/PrintCommand.h"
#include "platform/clock/Timer.h"
#include "platform/storage/Recordset.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QAction>

namespace qb {

MacroPrint::MacroPrint(MacroText& window, MacroNote& note, PrintCommand& printing,
                       CallingWindows& callers, Main main)
    : QObject(&window), window_(window), note_(note), printing_(printing), callers_(callers),
      main_(main) {
    connect(window.mnuPrint, &QAction::triggered, this, &MacroPrint::print);
}

// Nothing is printed from a note that could not be written: the pages would show the older file.
// No message follows the printing: the window's own text is all the user looks at.
void MacroPrint::print() {
    EditorControl& editor = *window_.MEditor;
    if (!note_.write()) {
        editor.setFocus();
        return;
    }
    const PrintChoices choices = printing_.ask(callers_.current());
    if (choices.go != 0) {
        const QString wording = main_.store.records().field(themefiles::wordingField).toString();
        printing_.print(choices, callers_.current());
        if (choices.printAll != 0) {
            makeCurrentAgain(wording);
        }
    }
    editor.setFocus();
}

void MacroPrint::makeCurrentAgain(const QString& wording) {
    main_.view.liste.setText(wording);
    main_.selection.loadTypedWording();
    // Loading a theme starts the autosave, which rests while the macro editor has the note.
    main_.selection.minutsave().setEnabled(false);
}

} // namespace qb
