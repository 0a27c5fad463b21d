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

Tips::Tips(Feuille& window, StatusLine& status) : window_(window), status_(status) {
    // The tips are set with the window's controls; this class only decides when each is shown.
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
        tips_.insert(row.control,
                     {row.control->property(form::tipProperty).toString(), row.held, row.onPress});
        row.control->installEventFilter(this);
    }
    // A disabled button keeps the pointer's moves to itself and passes none on to the surface, so
    // every control on the surface is watched for them.
    for (QWidget* control : window.client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->installEventFilter(this);
    }
    window.client->installEventFilter(this);
}

void Tips::overBackground(QObject* watched, QEvent* event) {
    // A move over a disabled control placed directly on the window counts as one over the
    // background; one inside a frame or panel does not. The move reaches either the control
    // itself (a disabled button takes it) or the surface, passed on by a control that does not
    // take it, or over no control at all.
    auto* move = static_cast<QMouseEvent*>(event);
    QWidget* under = static_cast<QWidget*>(watched);
    if (watched == window_.client) {
        under = window_.client->childAt(move->position().toPoint());
        while (under != nullptr && under->parentWidget() != window_.client) {
            under = under->parentWidget();
        }
    } else if (under->parentWidget() != window_.client) {
        return;
    }
    if (under == nullptr || !under->isEnabled()) {
        tipHold_ = false;
    }
}

bool Tips::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove) {
        overBackground(watched, event);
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
