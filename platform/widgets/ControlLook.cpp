/*
 * Builds the Arial fonts and sets the palettes that give a control its text and background
 * colours.
 */
#include "platform/widgets/ControlLook.h"

#include <QPalette>
#include <QWidget>

namespace qb::look {

QFont arial(double points, bool bold) {
    QFont f("Arial");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void colour(QWidget* widget, const QColor& fore, const QColor& back) {
    QPalette p = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, fore);
        p.setColor(QPalette::Inactive, role, fore);
        // The grey is fixed whatever fore is, so a disabled control differs from an enabled one by
        // its text alone; its background stays back.
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    for (auto role : {QPalette::Window, QPalette::Base}) {
        p.setColor(QPalette::Active, role, back);
        p.setColor(QPalette::Inactive, role, back);
        p.setColor(QPalette::Disabled, role, back);
    }
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace qb::look
