/*
 * Describes one action of a menu bar as a childless, read-only element whose parent is the bar.
 * Bar and action are held by QPointer, which turns null when its object is destroyed, so text,
 * position and state check isValid() before touching either.
 */
#include "platform/widgets/MenuTextAccessible.h"

#include <QAction>
#include <QMenuBar>
#include <QWidget>

namespace qb {

MenuTextAccessible::MenuTextAccessible(QMenuBar& bar, QAction& item, QAccessible::Role role)
    : bar_(&bar), item_(&item), role_(role) {}

bool MenuTextAccessible::isValid() const {
    return !bar_.isNull() && !item_.isNull();
}

QObject* MenuTextAccessible::object() const {
    return item_;
}

QWindow* MenuTextAccessible::window() const {
    // Once the bar is gone there is no parent interface to ask, so the window is null too.
    return parent() != nullptr ? parent()->window() : nullptr;
}

QAccessibleInterface* MenuTextAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* MenuTextAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(bar_);
}

QAccessibleInterface* MenuTextAccessible::child(int) const {
    return nullptr;
}

int MenuTextAccessible::childCount() const {
    return 0;
}

int MenuTextAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString MenuTextAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) {
        return {};
    }
    return item_->text();
}

void MenuTextAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuTextAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect place = bar_->actionGeometry(item_);
    // actionGeometry() answers in the bar's coordinates, while accessibility wants screen ones;
    // only the corner needs mapping.
    return QRect(bar_->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::Role MenuTextAccessible::role() const {
    return role_;
}

QAccessible::State MenuTextAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    // An action the bar gives no room counts as invisible even if its own flag says visible.
    s.invisible = !item_->isVisible() || bar_->actionGeometry(item_).isEmpty();
    s.readOnly = true;
    return s;
}

} // namespace qb
