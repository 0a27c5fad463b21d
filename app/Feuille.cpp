/*
 * Builds the main window from one table of controls and turns a few window events into signals.
 * The constructor has form_ make the widgets, which fills the public pointers, then adds what the
 * table leaves out, such as the scroll bars, the tab order and the first focus. Those steps read
 * the pointers, so they must follow form_.add(). Later, activation, F1 and a close request leave
 * the window as signals that MainProgram answers; nothing here saves a note or opens the help.
 */
#include "app/Feuille.h"

#include "app/StartPictures.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/RightButtonKey.h"
#include "platform/widgets/SimpleCombo.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qb {
namespace {

// The colours stand above the lines array because it copies grey: objects at this level are
// initialised from top to bottom.
const QColor grey(128, 128, 128);
const QColor veryLightGrey(224, 224, 224);
// Shared by the theme count in the table and the parts of the theme list coloured after it, so
// that both keep the same look.
const QColor darkBlue(0, 0, 192);
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor navy(0, 0, 128);
const QColor cyan(0, 255, 255);

// The decorative lines of the window: the frame of the note area and the sunken box around the
// status line.
const form::Line lines[] = {
    {3960, 0, 3960, 5640, grey},        {3960, 0, 9480, 0, grey},
    {3960, 960, 9480, 960, grey},       {9480, 0, 9480, 480, grey},
    {9480, 480, 9480, 5640, grey},      {3960, 5640, 9480, 5640, grey},
    {120, 5880, 3720, 5880, grey},      {120, 6200, 120, 5880, grey},
    {3720, 6200, 120, 6200, Qt::white}, {3720, 6200, 3720, 5880, Qt::white},
};

// What a screen reader calls the picture buttons of the caption bar, by group and number.
const char* const captionButtonNames[2][3] = {
    {"New folder", "Open folder", "Delete folder"},
    {"Minimize", "Help", "Macro editor"},
};

// Help topics by area: the theme side on the left with its search box, the note with its commands,
// and the vocal panel. A control given none, such as Etiquette1, counts as 0, and
// MainProgram::help() then goes on to its parent.
constexpr int themeHelp = 130;
constexpr int noteHelp = 140;
constexpr int vocalHelp = 150;

} // namespace

// Sizes are in twips, 1/1440 of an inch: at 96 dots to the inch 15 twips make a pixel, so 9600 by
// 7230 is 640 by 482 pixels. Buttons::Six goes with the two groups of three buttons that the loops
// below walk through.
Feuille::Feuille(QWidget* parent)
    : QWidget(parent), form_(*this, widthTwips, heightTwips, CaptionBar::Buttons::Six, lines) {
    setObjectName("Feuille");
    // This is the title the window system knows; the text in the caption bar is set separately, by
    // MainProgram.
    setWindowTitle("QUILLBox 2.20");
    vsInForm1 = form_.captionBar();
    client = form_.surface();
    for (int group = 0; group < 2; ++group) {
        for (int index = 0; index < 3; ++index) {
            // The names follow the numbers the buttons report: MainProgram sets the pictures by
            // the same group and index, and its handlers choose the action by index. A button that
            // changes place must change in all of these.
            vsInForm1->button(group, index)->setAccessibleName(captionButtonNames[group][index]);
        }
    }

    using namespace form;
    using enum State;
    // The member pointers are not set yet while this table is built; form_.add() fills them. Each
    // container stands before the controls placed in it, and those count their position from its
    // corner: Importer at 3015 in Panel3D1 at 3960 begins at 6975, just where Coller ends (6000 +
    // 975). The other note buttons also lie over Panel3D1 but belong to the window's surface, so
    // their positions are the window's own. Commands that need a theme start Disabled, and the
    // search's arrows and result count start Hidden.
    const Control controls[] = {
        {.member = Image1,
         .name = "Image1",
         .at = {3960, 45, 5350, 5645},
         .font = plain8,
         .fore = Qt::white,
         .back = navy,
         .underlay = true,
         .accessibleName = "Note area"},
        {.member = Panel3D1,
         .name = "Panel3D1",
         .at = {3960, 50, 5535, 800},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey,
         .helpContext = noteHelp,
         .underlay = true,
         .accessibleName = "Note commands"},
        {.member = Etiquette1,
         .name = "Etiquette1",
         .caption = "Number of themes :",
         .at = {120, 120, 2295, 255},
         .font = bold8},
        {.member = Nombre,
         .name = "Nombre",
         .at = {2520, 120, 1215, 255},
         .font = bold8,
         .fore = darkBlue,
         .back = lightGrey,
         .bordered = true,
         .role = "Number of themes"},
        {.member = Liste,
         .name = "Liste",
         .at = {120, 480, 3615, 2175},
         .font = bold8,
         .helpContext = themeHelp,
         .accessibleName = "Themes"},
        {.member = Etiquette2,
         .name = "Etiquette2",
         .caption = "Abstract and keywords:",
         .at = {120, 2640, 2055, 255},
         .font = bold8},
        {.member = Détails,
         .name = "Détails",
         .at = {120, 2880, 3615, 975},
         .font = bold8,
         .fore = blue,
         .back = lightGrey,
         .state = Disabled,
         .helpContext = themeHelp,
         .accessibleName = "Abstract and keywords"},
        {.member = Ajouter,
         .name = "Ajouter",
         .caption = "Add",
         .at = {120, 3960, 855, 375},
         .font = bold8,
         .helpContext = themeHelp,
         .tip = "First, name the theme."},
        {.member = Modifier,
         .name = "Modifier",
         .caption = "Modify",
         .at = {960, 3960, 855, 375},
         .font = bold8,
         .state = Disabled,
         .helpContext = themeHelp,
         .tip = "First, select the theme."},
        {.member = Supprimer,
         .name = "Supprimer",
         .caption = "Delete",
         .at = {1800, 3960, 855, 375},
         .font = plain8,
         .state = Disabled,
         .helpContext = themeHelp,
         .tip = "First, select the theme."},
        {.member = Quitter,
         .name = "Quitter",
         .caption = "Quit",
         .at = {2880, 3960, 855, 375},
         .font = bold8,
         .helpContext = themeHelp,
         .tip = "Quit and save."},
        {.member = Cadre,
         .name = "Cadre",
         .caption = "No search",
         .at = {120, 4320, 3615, 1400},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey,
         .helpContext = themeHelp,
         .role = "Abstract search"},
        {.member = SQL,
         .name = "SQL",
         .in = Cadre,
         .at = {120, 330, 3375, 360},
         .font = bold9,
         .fore = red,
         .back = veryLightGrey,
         .state = Disabled,
         .helpContext = themeHelp,
         .accessibleName = "Search terms",
         .tip = "To search in the abstract."},
        {.member = Arrière,
         .name = "Arrière",
         .caption = "<",
         .in = Cadre,
         .at = {120, 720, 1455, 195},
         .font = bold8,
         .state = Hidden,
         .helpContext = themeHelp,
         .accessibleName = "Previous result"},
        {.member = Avant,
         .name = "Avant",
         .caption = ">",
         .in = Cadre,
         .at = {2040, 720, 1455, 195},
         .font = bold8,
         .state = Hidden,
         .helpContext = themeHelp,
         .accessibleName = "Next result"},
        {.member = NbreRep,
         .name = "NbreRep",
         .in = Cadre,
         .at = {120, 960, 3375, 360},
         .font = bold9,
         .fore = red,
         .back = veryLightGrey,
         .bordered = true,
         .state = Hidden,
         .role = "Number of results"},
        {.member = Barre,
         .name = "Barre",
         .caption = "Choose a theme ...",
         .at = {135, 5920, 3615, 255},
         .font = plain8,
         .fore = blue,
         .back = lightGrey,
         .align = Qt::AlignCenter,
         .role = "Status",
         .tip = "Double-click to remove."},
        {.member = Couper,
         .name = "Couper",
         .caption = "Cut",
         .at = {4080, 120, 975, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Cut the highlighted text."},
        {.member = Copier,
         .name = "Copier",
         .caption = "Copy",
         .at = {5040, 120, 975, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Copy the highlighted text."},
        {.member = Coller,
         .name = "Coller",
         .caption = "Paste",
         .at = {6000, 120, 975, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Paste the copied text."},
        {.member = Importer,
         .name = "Importer",
         .caption = "Import",
         .in = Panel3D1,
         .at = {3015, 80, 975, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Import a text file."},
        {.member = Fontes,
         .name = "Fontes",
         .caption = "Aspect",
         .at = {8295, 120, 1075, 255},
         .font = plain9,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Character (left button) et color (right)."},
        {.member = Annuler,
         .name = "Annuler",
         .caption = "Cancel",
         .at = {4080, 480, 975, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Cancel the previous edition actions."},
        {.member = Rétablir,
         .name = "Rétablir",
         .caption = "Restore",
         .at = {5040, 480, 975, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Restore the cancelled edition actions."},
        {.member = Imprimer,
         .name = "Imprimer",
         .caption = "Print",
         .at = {6120, 480, 975, 255},
         .font = plain9,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Print the current theme."},
        {.member = Chercher,
         .name = "Chercher",
         .caption = "Search",
         .at = {7220, 480, 1075, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Search a wording in the note."},
        {.member = Remplacer,
         .name = "Remplacer",
         .caption = "Replace",
         .at = {8295, 480, 1075, 255},
         .font = bold8,
         .state = Disabled,
         .helpContext = noteHelp,
         .tip = "Replace a wording."},
        {.member = Editor,
         .name = "Editor",
         .at = {3960, 840, 5400, 4845},
         .font = plain8,
         .state = Disabled,
         .helpContext = noteHelp,
         .accessibleName = "Note"},
        {.member = Vocal,
         .name = "Vocal",
         .caption = "No vocal comment",
         .at = {4000, 5820, 3750, 735},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey,
         .align = Qt::AlignLeft | Qt::AlignVCenter,
         .state = Disabled,
         .helpContext = vocalHelp,
         .role = "Vocal comment",
         .tip = "Vocal notes manager."},
        {.member = OpenVocal,
         .name = "OpenVocal",
         .in = Vocal,
         .at = {2145, 75, 1500, 555},
         .font = bold8,
         .picture = startPicture(StartPicture::Envelope),
         .helpContext = vocalHelp,
         .accessibleName = "Vocal comment recorder"},
        {.member = Etiquette5,
         .name = "Etiquette5",
         .at = {7800, 5880, 1695, 255},
         .font = plain8,
         .fore = cyan,
         .back = grey,
         .bordered = true,
         .role = "Date"},
        {.member = Etiquette3,
         .name = "Etiquette3",
         .at = {7980, 6240, 1335, 255},
         .font = bold8,
         .fore = cyan,
         .back = grey,
         .bordered = true,
         .role = "Time",
         .tip = "Folder used !"},
    };
    // From here on the control pointers can be used; any line that reads one must stay below this
    // call.
    form_.add(controls);

    // What the table cannot say: the parts of the theme list take its colours, the vocal caption
    // keeps off the panel's edge, and the editor's scroll bars and wrap.
    look::colour(Liste->editField(), darkBlue, lightGrey);
    look::colour(Liste->listView(), darkBlue, lightGrey);
    Vocal->setIndent(8);
    // A screen reader tells the count by its caption.
    Etiquette1->setBuddy(Nombre);
    // A bar that is always there keeps the text width constant; one that came and went with the
    // note's length would make the lines wrap anew.
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    setTabOrder(Liste, Ajouter);
    // The order is given by hand because it differs from the order of the table, which would
    // otherwise decide it: Supprimer, for example, comes here before Modifier.
    const QList<QWidget*> tabs = {Ajouter,   Supprimer, Couper,   Copier,    Coller,
                                  Fontes,    Détails,   Modifier, Quitter,   Imprimer,
                                  OpenVocal, Editor,    Chercher, Remplacer, Annuler,
                                  Rétablir,  SQL,       Avant,    Arrière,   Importer};
    // Each call puts the second widget right after the first, so the pairs must be linked from
    // front to back. The 20 entries give 19 pairs; the bound i + 1 keeps the last one, Arrière to
    // Importer, inside the list.
    for (int i = 0; i + 1 < tabs.size(); ++i) {
        setTabOrder(tabs[i], tabs[i + 1]);
    }
    // The caption bar's picture buttons come last, after every control of the window.
    QWidget* previous = tabs.last();
    for (int group = 0; group < 2; ++group) {
        for (int index = 0; index < 3; ++index) {
            // Carries the chain on from Importer to button (0, 0), then through both groups to (1,
            // 2), each button becoming the one the next is put after.
            setTabOrder(previous, vsInForm1->button(group, index));
            previous = vsInForm1->button(group, index);
        }
    }
    // The window opens with the typing going to the list, the first of its tab order, and not to
    // whatever control the window system would start from.
    Liste->setFocus();
    // The commands given to the right mouse button have their key too.
    new RightButtonKey(*Supprimer);
    new RightButtonKey(*Fontes);

    // Pointer tips follow the pointer without a button held.
    client->setMouseTracking(true);
    // Qt keeps this setting for each widget apart and children do not inherit it. The search goes
    // down through all levels but finds only what exists now, so a widget added to the surface
    // later has to be set on its own.
    for (QWidget* w : client->findChildren<QWidget*>()) {
        w->setMouseTracking(true);
    }
}

// Vocal stands for its recorder button too: Qt disables the children of a disabled widget, so
// OpenVocal, which has no state of its own in the table, follows the panel. Détails, Modifier and
// Supprimer are left out; ThemeView receives them by name.
QList<QWidget*> Feuille::themeCommands() const {
    return {Fontes, Imprimer, Importer,  Couper,  Vocal,   Copier,
            Coller, Chercher, Remplacer, Annuler, Rétablir};
}

// The event is only observed: it still goes to QWidget, whose own handling of the activation must
// not be lost.
bool Feuille::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        emit activated();
    }
    return QWidget::event(event);
}

// Qt offers a key to the focused control first and passes it up through the parents while it is
// ignored, so only keys that no control has used arrive here. F1 counts with any modifier held.
void Feuille::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        emit helpRequested();
        return;
    }
    // In the note Tab types a tab; Ctrl+Tab, which the note leaves alone, moves on instead.
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        // True moves forward, false backward. Ctrl+Shift+Tab can arrive as Backtab or as Tab with
        // Shift, and both give false; only Tab without Shift gives true.
        focusNextPrevChild(event->key() == Qt::Key_Tab &&
                           !event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    QWidget::keyPressEvent(event);
}

// The window stays open until MainProgram::quit(), reached through the signal, has saved the note
// and hides it. Accepting the event would let Qt close the window as well.
void Feuille::closeEvent(QCloseEvent* event) {
    // Closing by the window system ends the program as Quit does, so nothing typed is lost.
    event->ignore();
    emit closeRequested();
}

} // namespace qb
