/*
 * Builds the themes room's controls in a bare window, gathers them into a view and puts the
 * controllers over it. The constructor leaves the controls as they stand with no theme chosen and
 * sets the directories in the shared state. start() comes after that: it reads the registry, then
 * the appearance of the folder now current in the state, then the theme list, and gives up at the
 * first that fails, with the window not yet shown.
 */
#include "tests/support/ThemeRig.h"

#include "core/Appearance.h"
#include "core/Registry.h"
#include "tests/support/DataDir.h"

namespace qb::test {
namespace {

// The parent goes last, after the control's own arguments, and owns the control: the rig keeps
// plain pointers and deletes none of them.
template <class Control, class... Args>
Control* control(QWidget& parent, const char* name, Args&&... args) {
    auto* made = new Control(std::forward<Args>(args)..., &parent);
    made->setObjectName(QString::fromUtf8(name));
    return made;
}

} // namespace

// Members are initialised in the order the class declares them, whatever the order written here.
// Cadre has to exist before SQL, Arrière, Avant and NbreRep are made inside it, and Vocal before
// OpenVocal.
ThemeRig::ThemeRig(const DataDir& data, Files& files, Clock& clock, DialogHost& host)
    : files_(files), dialogs(host), Nombre(control<QLabel>(window, "Nombre")),
      Liste(control<SimpleCombo>(window, "Liste")), Détails(control<BoundText>(window, "Détails")),
      Ajouter(control<QPushButton>(window, "Ajouter", "Add")),
      Modifier(control<QPushButton>(window, "Modifier", "Modify")),
      Supprimer(control<QPushButton>(window, "Supprimer", "Delete")),
      Cadre(control<Frame3D>(window, "Cadre", SearchPanel::noSearch)),
      SQL(control<QLineEdit>(*Cadre, "SQL")), Arrière(control<QPushButton>(*Cadre, "Arrière", "<")),
      Avant(control<QPushButton>(*Cadre, "Avant", ">")),
      NbreRep(control<QLabel>(*Cadre, "NbreRep")), Barre(control<QLabel>(window, "Barre")),
      Couper(control<QPushButton>(window, "Couper")),
      Copier(control<QPushButton>(window, "Copier")),
      Coller(control<QPushButton>(window, "Coller")),
      Importer(control<QPushButton>(window, "Importer")),
      Fontes(control<QPushButton>(window, "Fontes")),
      Annuler(control<QPushButton>(window, "Annuler")),
      Rétablir(control<QPushButton>(window, "Rétablir")),
      Imprimer(control<QPushButton>(window, "Imprimer")),
      Chercher(control<QPushButton>(window, "Chercher")),
      Remplacer(control<QPushButton>(window, "Remplacer")),
      Editor(control<EditorControl>(window, "Editor")),
      Vocal(control<Panel3D>(window, "Vocal", QString())),
      OpenVocal(control<QPushButton>(*Vocal, "OpenVocal")),
      searchPanel(*Cadre, *SQL, *NbreRep, *Arrière, *Avant),
      status(*Barre, clock), view{window,     *Liste,          list,     *Nombre,
                                  *Détails,   *Editor,         *Ajouter, *Modifier,
                                  *Supprimer, searchPanel,     *Vocal,   *OpenVocal,
                                  *Coller,    themeCommands(), status,   [this] { ++tipHolds; }},
      themes(view, store, current, availability, state, files, clock) {
    window.setObjectName("Feuille");
    // As the main window starts: no theme, no search shown.
    for (QWidget* control :
         themeCommands() + QList<QWidget*>{Détails, Modifier, Supprimer, SQL, Editor}) {
        // Vocal is among these, and disabling it also disables OpenVocal, its child.
        control->setEnabled(false);
    }
    for (QWidget* control : QList<QWidget*>{Arrière, Avant, NbreRep}) {
        control->hide();
    }
    Barre->setText("Choose a theme ...");
    state.programDir = QStringLiteral(QUILLBOX_SOURCE_DIR "/resources");
    state.baseDir = data.base();
}

// The controllers, view, status line and search panel go before the window deletes the controls
// they refer to; the models go after it.
ThemeRig::~ThemeRig() = default;

QList<QWidget*> ThemeRig::themeCommands() const {
    return {Fontes, Imprimer, Importer,  Couper,  Vocal,   Copier,
            Coller, Chercher, Remplacer, Annuler, Rétablir};
}

bool ThemeRig::start() {
    Registry registry(state, files_);
    if (!registry.read()) {
        return false;
    }
    Appearance appearance(state, files_);
    if (!appearance.read(state.currentFolder)) {
        return false;
    }
    appearance.applyTo(*Editor);
    // The controllers behind fillList() were built on this store, so it is turned to the folder's
    // database first.
    store.useFolderDatabase();
    if (!themes.fillList()) {
        return false;
    }
    window.show();
    return true;
}

} // namespace qb::test
