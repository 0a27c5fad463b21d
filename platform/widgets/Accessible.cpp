#include "platform/widgets/Accessible.h"

#include "platform/widgets/LabelAccessible.h"
#include "platform/widgets/MenuTextAccessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QVariant>
#include <QWidget>

namespace qb::accessible {
namespace {

constexpr char roleProperty[] = "accessibleRole";

// Consulted before Qt's own factory, for the most derived class first: a widget that carries a
// role of ours gets it; every other widget is left to Qt.
QAccessibleInterface* withOurRole(const QString&, QObject* object) {
    const QVariant role = object != nullptr ? object->property(roleProperty) : QVariant();
    if (!role.isValid()) {
        return nullptr;
    }
    const auto given = static_cast<QAccessible::Role>(role.toInt());
    if (auto* item = qobject_cast<QAction*>(object)) {
        for (QObject* shownIn : item->associatedObjects()) {
            if (auto* bar = qobject_cast<QMenuBar*>(shownIn)) {
                return new MenuTextAccessible(*bar, *item, given);
            }
        }
        return nullptr;
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        return new LabelAccessible(*label, given);
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        return new QAccessibleWidget(widget, given);
    }
    return nullptr;
}

// Drops the interface Qt made for the object before it had a role, so that the next question
// finds the role. Qt makes one for every change a control tells of (a description set, a text
// shown), even with no one listening.
void forgetOldFace(QObject& object, QAccessible::Role role) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&object);
    if (face != nullptr && face->role() != role) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }
}

} // namespace

void setRole(QWidget& widget, QAccessible::Role role) {
    // Qt keeps one factory of each only once, so every widget may ask for it.
    QAccessible::installFactory(&withOurRole);
    widget.setProperty(roleProperty, static_cast<int>(role));
    // The widget may have been asked for while its constructors ran, and Qt keeps the interface
    // it made then.
    forgetOldFace(widget, role);
}

void setItemRole(QAction& item, QAccessible::Role role) {
    QAccessible::installFactory(&withOurRole);
    item.setProperty(roleProperty, static_cast<int>(role));
    forgetOldFace(item, role);
}

void announceTextChange(QWidget& widget, const QString& before, const QString& after) {
    if (!QAccessible::isActive() || before == after) {
        return;
    }
    QAccessibleTextUpdateEvent changed(&widget, 0, before, after);
    QAccessible::updateAccessibility(&changed);
}

void announceItemText(QWidget& menu, QAction& item) {
    // Each Enter in the macro editor changes a counter: nothing is built unless someone listens.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    if (face == nullptr) {
        return;
    }
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (child != nullptr && child->object() == &item) {
            QAccessibleEvent changed(child, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
}

} // namespace qb::accessible
