#include "platform/widgets/ControlLook.h"

#include <QAbstractButton>
#include <QComboBox>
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
    // A button or a drop-down box draws its face and caption in the button colours: they are its
    // own here. A container keeps its hands off them, so that the buttons placed in it keep the
    // desktop's face and the desktop's caption colour together.
    const bool faced = qobject_cast<QAbstractButton*>(widget) != nullptr ||
                       qobject_cast<QComboBox*>(widget) != nullptr;
    QPalette p = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        if (role == QPalette::ButtonText && !faced) {
            continue;
        }
        p.setColor(QPalette::Active, role, fore);
        p.setColor(QPalette::Inactive, role, fore);
        p.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
    }
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        if (role == QPalette::Button && !faced) {
            continue;
        }
        p.setColor(QPalette::Active, role, back);
        p.setColor(QPalette::Inactive, role, back);
        p.setColor(QPalette::Disabled, role, back);
    }
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

} // namespace qb::look
