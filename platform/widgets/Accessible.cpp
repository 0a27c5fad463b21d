#include "platform/widgets/Accessible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace qb::accessible {
namespace {

constexpr char roleProperty[] = "accessibleRole";

// Consulted before Qt's own factory, for the most derived class first: a widget that carries a
// role of ours gets it; every other widget is left to Qt.
QAccessibleInterface* withOurRole(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    const QVariant role = widget->property(roleProperty);
    if (!role.isValid()) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

} // namespace

void setRole(QWidget& widget, QAccessible::Role role) {
    // Qt keeps one factory of each only once, so every widget may ask for it.
    QAccessible::installFactory(&withOurRole);
    widget.setProperty(roleProperty, static_cast<int>(role));
    // While a screen reader listens, the widget may have been asked for while its constructors
    // ran, and Qt keeps the interface it made then; the next question must find the role. With
    // no one listening, none was made, and asking would make one for nothing.
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    if (face != nullptr && face->role() != role) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
    }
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
