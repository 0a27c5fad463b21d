#include "app/Tips.h"

#include "app/Feuille.h"
#include "platform/Panel3D.h"
#include "platform/StatusLine.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace qb {

Tips::Tips(Feuille& window, StatusLine& status)
    : QObject(&window), window_(window), status_(status) {
    const struct {
        QWidget* control;
        const char* text;
        bool held;
        bool onPress;
    } table[] = {
        {window.Ajouter, "First, name the theme.", true, false},
        {window.Modifier, "First, select the theme.", true, false},
        {window.Supprimer, "First, select the theme.", true, false},
        {window.Quitter, "Quit and save.", false, false},
        {window.Couper, "Cut the highlighted text.", false, false},
        {window.Copier, "Copy the highlighted text.", false, false},
        {window.Coller, "Paste the copied text.", false, false},
        {window.Importer, "Import a text file.", false, false},
        {window.Fontes, "Character (left button) et color (right).", false, false},
        {window.Annuler, "Cancel the previous edition actions.", false, false},
        {window.Rétablir, "Restore the cancelled edition actions.", false, false},
        {window.Imprimer, "Print the current theme.", false, false},
        {window.Chercher, "Search a wording in the note.", false, false},
        {window.Remplacer, "Replace a wording.", false, false},
        {window.SQL, "To search in the abstract.", false, false},
        {window.Vocal, "Vocal notes manager.", false, false},
        {window.Barre, "Double-click to remove.", false, true},
        {window.Etiquette3, "Folder used !", false, true},
    };
    for (const auto& row : table) {
        tips_.insert(row.control, {QString::fromUtf8(row.text), row.held, row.onPress});
        row.control->installEventFilter(this);
    }
    window.client->installEventFilter(this);
}

void Tips::overBackground(QObject* watched, QEvent* event) {
    // A move reaches the surface either over no control, or passed on by a control that does not
    // take it: a disabled one. A disabled control placed directly on the window counts as the
    // background; one inside a frame or panel does not.
    auto* move = static_cast<QMouseEvent*>(event);
    QWidget* under = window_.client->childAt(move->position().toPoint());
    while (under != nullptr && under->parentWidget() != window_.client) {
        under = under->parentWidget();
    }
    if (watched == window_.client && (under == nullptr || !under->isEnabled())) {
        tipHold_ = false;
    }
}

bool Tips::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove && watched == window_.client) {
        overBackground(watched, event);
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress) {
        return false;
    }
    auto it = tips_.constFind(watched);
    if (it == tips_.cend()) {
        return false;
    }
    auto* control = static_cast<QWidget*>(watched);
    const bool wanted = it->onPress ? type == QEvent::MouseButtonPress : type == QEvent::MouseMove;
    if (wanted && control->isEnabled() && !(it->held && tipHold_)) {
        status_.say(it->text);
    }
    return false;
}

} // namespace qb
