/*
 * Walks a window's child widgets and returns a line for each fault, so that a test can compare the
 * result with an empty list. Controls are recognised by a property on the widget, not by their
 * type. The layout check brings the geometry up to date, then tests each control against its
 * surroundings and against the other controls; the name check asks Qt's accessibility interface.
 */
#include "tests/support/FormChecks.h"

#include "platform/widgets/Form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QLayout>
#include <QScrollBar>
#include <QWidget>

namespace qb::test {
namespace {

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

bool isControl(const QWidget* w) {
    return w->property(form::controlProperty).toBool();
}

bool isUnderlay(const QWidget* w) {
    return w->property(form::underlayProperty).toBool();
}

QRect inWindow(QWidget& window, const QWidget* w) {
    return QRect(w->mapTo(&window, QPoint(0, 0)), w->size());
}

// The window's controls with their final geometry, shown or not.
QList<QWidget*> controlsOf(QWidget& window) {
    if (window.layout() != nullptr) {
        window.layout()->activate();
    }
    QList<QWidget*> controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (isControl(w)) {
            controls << w;
        }
    }
    return controls;
}

} // namespace

QStringList layoutFaults(QWidget& window) {
    const QList<QWidget*> controls = controlsOf(window);
    // Finding nothing to check counts as a fault, so a window without marked controls cannot pass
    // as sound.
    if (controls.isEmpty()) {
        return {nameOf(&window) + " has no controls of a form"};
    }
    QStringList faults;
    for (const QWidget* c : controls) {
        if (!window.rect().contains(inWindow(window, c))) {
            faults << nameOf(c) + " lies outside the window";
        }
        const QWidget* container = c->parentWidget();
        // geometry() is in the parent's coordinates, as the parent's rect() is, so no mapping is
        // needed here.
        if (container != &window && !container->rect().contains(c->geometry())) {
            faults << nameOf(c) + " lies outside " + nameOf(container);
        }
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || isUnderlay(a) || isUnderlay(b)) {
                continue;
            }
            const QRect common = inWindow(window, a) & inWindow(window, b);
            // Controls 10 wide at x 0 and x 9 share one column and pass; at x 0 and x 8 they share
            // two, a fault if the common height is above 1 too.
            if (common.width() > 1 && common.height() > 1) {
                faults << nameOf(a) + " overlaps " + nameOf(b);
            }
        }
    }
    return faults;
}

QStringList unnamedControls(QWidget& window) {
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool reachable = w->focusPolicy() != Qt::NoFocus ||
                               qobject_cast<QAbstractButton*>(w) != nullptr ||
                               qobject_cast<QAbstractItemView*>(w) != nullptr;
        // A marked control is checked even when it takes no focus; an unmarked part only when it
        // is reachable and not a scroll bar.
        if (!isControl(w) && (!reachable || qobject_cast<QScrollBar*>(w) != nullptr)) {
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (face == nullptr || face->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << nameOf(w);
        }
    }
    return unnamed;
}

} // namespace qb::test
