#include "app/Tips.h"

#include "app/Feuille.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/StatusLine.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace qb {

Tips::Tips(Feuille& window, StatusLine& status)
    : QObject(&window), window_(window), status_(status) {
    // The tips are the controls' descriptions, set with the window's controls; this class only
    // decides when each is shown.
    const struct {
        QWidget* control;
        bool held;
        bool onPress;
    } table[] = {
        {window.Ajouter, true, false},   {window.Modifier, true, false},
        {window.Supprimer, true, false}, {window.Quitter, false, false},
        {window.Couper, false, false},   {window.Copier, false, false},
        {window.Coller, false, false},   {window.Importer, false, false},
        {window.Fontes, false, false},   {window.Annuler, false, false},
        {window.Rétablir, false, false}, {window.Imprimer, false, false},
        {window.Chercher, false, false}, {window.Remplacer, false, false},
        {window.SQL, false, false},      {window.Vocal, false, false},
        {window.Barre, false, true},     {window.Etiquette3, false, true},
    };
    for (const auto& row : table) {
        tips_.insert(row.control, {row.control->accessibleDescription(), row.held, row.onPress});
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
