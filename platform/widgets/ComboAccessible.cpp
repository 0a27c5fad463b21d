/*
 * Puts an interface of the program's own in place of Qt's for drop-down boxes that have an
 * accessible name and cannot be edited. nameByItsName() registers the factory and drops an
 * interface Qt has already made, so that the next query builds a ComboAccessible. From then on the
 * name comes from the base class and the current choice is given as the value.
 */
#include "platform/widgets/ComboAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace qb {
namespace {

// Returning null declines the object, and Qt then goes on to its other factories.
QAccessibleInterface* forNamedComboBoxes(const QString&, QObject* object) {
    auto* combo = qobject_cast<QComboBox*>(object);
    if (combo == nullptr || combo->isEditable() || combo->accessibleName().isEmpty()) {
        return nullptr;
    }
    return new ComboAccessible(*combo);
}

} // namespace

namespace accessible {

void nameByItsName(QComboBox& combo) {
    // Qt keeps one factory of each only once, so every box may ask for it.
    QAccessible::installFactory(&forNamedComboBoxes);
    // Qt made an interface of its own for the box the first time it told of a change.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&combo);
    // Qt caches one interface per object, so the factory is not asked again until the old one is
    // deleted. The box needs its accessible name before the next query, or the factory declines
    // it.
    if (face != nullptr && dynamic_cast<ComboAccessible*>(face) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }
}

} // namespace accessible

ComboAccessible::ComboAccessible(QComboBox& combo)
    : QAccessibleWidget(&combo, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
}

QComboBox& ComboAccessible::combo() const {
    return *static_cast<QComboBox*>(widget());
}

QString ComboAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return combo().currentText();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ComboAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.hasPopup = true;
    s.expanded = combo().view()->isVisible();
    s.collapsed = !s.expanded;
    return s;
}

int ComboAccessible::childCount() const {
    return 1;
}

QAccessibleInterface* ComboAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(combo().view()) : nullptr;
}

int ComboAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == combo().view() ? 0 : -1;
}

QAccessibleInterface* ComboAccessible::childAt(int, int) const {
    return nullptr;
}

QStringList ComboAccessible::actionNames() const {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void ComboAccessible::doAction(const QString& actionName) {
    // Both actions toggle the list, so a second press closes it; other actions, such as taking the
    // focus, go to the base class.
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (combo().view()->isVisible()) {
            combo().hidePopup();
        } else {
            combo().showPopup();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace qb
