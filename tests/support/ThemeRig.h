#pragma once

#include "core/ProgramState.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "themes/Availability.h"
#include "themes/CurrentTheme.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeControllers.h"
#include "themes/ThemeList.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace qb {
class Clock;
class DialogHost;
class Files;
} // namespace qb

namespace qb::test {

class DataDir;

// The themes room on its own: plain platform controls in a plain window stand in for the main
// window's, named as there, with the models and the themes room's controllers over them. A room
// above builds its controllers on the rig's view, models and status line.
class ThemeRig {
public:
    // The dialogs are the ones the rooms above ask the user through.
    ThemeRig(const DataDir& data, Files& files, Clock& clock, DialogHost& dialogs);
    ~ThemeRig();

    // Opens the registry's folder as the start-up does: its appearance on the editor, its
    // database, its theme list; then shows the window. False when one of them cannot be read.
    bool start();
    QString barre() const { return Barre->text(); }

    // How many times a theme command held back the pointer tips of the theme buttons.
    int tipHolds = 0;

    ThemeSelection& selection() const { return themes.selection(); }
    NoteSaving& saving() const { return themes.saving(); }
    ThemeEditing& editing() const { return themes.editing(); }

private:
    Files& files_;

public:
    DialogHost& dialogs;
    // The models outlive the window: its editor shows the current note to the last.
    ProgramState state;
    ThemeList list;
    CurrentTheme current;
    SystemClipboard clipboard;
    Availability availability{current, clipboard};
    ThemeStore store{state};
    QWidget window;
    QLabel* Nombre;
    SimpleCombo* Liste;
    BoundText* Détails;
    QPushButton* Ajouter;
    QPushButton* Modifier;
    QPushButton* Supprimer;
    Frame3D* Cadre;
    QLineEdit* SQL;
    QPushButton* Arrière;
    QPushButton* Avant;
    QLabel* NbreRep;
    QLabel* Barre;
    QPushButton* Couper;
    QPushButton* Copier;
    QPushButton* Coller;
    QPushButton* Importer;
    QPushButton* Fontes;
    QPushButton* Annuler;
    QPushButton* Rétablir;
    QPushButton* Imprimer;
    QPushButton* Chercher;
    QPushButton* Remplacer;
    EditorControl* Editor;
    Panel3D* Vocal;
    QPushButton* OpenVocal;
    // The commands that act on the current theme, in the main window's order.
    QList<QWidget*> themeCommands() const;

    SearchPanel searchPanel;
    StatusLine status;
    ThemeView view;
    // Goes first: its controllers refer to everything above.
    ThemeControllers themes;
};

} // namespace qb::test
