#include "tests/support/FormChecks.h"

#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Panel3D.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocument>
#include <QWidget>

#include <optional>

namespace qb::test {
namespace {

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

QString withoutMnemonic(QString text) {
    static const QRegularExpression single(QStringLiteral("&(?!&)"));
    return text.remove(single).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The text an object shows on the screen, where it shows one a screen reader must say.
std::optional<QString> shownText(QObject* object) {
    if (auto* bar = qobject_cast<CaptionBar*>(object)) {
        // A bar without a title is heard by its window's.
        return bar->caption().isEmpty() ? std::nullopt : std::optional<QString>(bar->caption());
    }
    if (auto* frame = qobject_cast<Frame3D*>(object)) {
        return frame->caption();
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        // A label showing nothing (a band, a value not yet known) may be named for what it is.
        if (!label->pixmap().isNull() || label->text().isEmpty()) {
            return std::nullopt;
        }
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText();
        }
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        // One sign stands for a command; the button may be named for what it does.
        const QString text = withoutMnemonic(button->text());
        return text.size() > 1 ? std::optional<QString>(text) : std::nullopt;
    }
    if (auto* menu = qobject_cast<QMenu*>(object)) {
        return withoutMnemonic(menu->title());
    }
    if (auto* action = qobject_cast<QAction*>(object)) {
        return action->isSeparator() ? std::nullopt
                                     : std::optional<QString>(withoutMnemonic(action->text()));
    }
    return std::nullopt;
}

QString nameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName();
}

void listUnheard(QAccessibleInterface* face, QStringList& faults, int depth) {
    if (face == nullptr || depth > 40) {
        return;
    }
    if (QObject* object = face->object()) {
        const std::optional<QString> shown = shownText(object);
        const QString heard = face->text(QAccessible::Name);
        if (shown && *shown != heard) {
            faults << nameOf(object) + " shows \"" + *shown + "\" but is heard as \"" + heard +
                          "\"";
        }
    }
    for (int i = 0; i < face->childCount(); ++i) {
        listUnheard(face->child(i), faults, depth + 1);
    }
}

} // namespace

QStringList layoutFaults(QWidget& window) {
    const QList<QWidget*> controls = controlsOf(window);
    if (controls.isEmpty()) {
        return {nameOf(&window) + " has no controls of a form"};
    }
    QStringList faults;
    for (const QWidget* c : controls) {
        if (!window.rect().contains(inWindow(window, c))) {
            faults << nameOf(c) + " lies outside the window";
        }
        const QWidget* container = c->parentWidget();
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
        if (!isControl(w) && (!reachable || qobject_cast<QScrollBar*>(w) != nullptr)) {
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        // A label that shows nothing yet is silent, as it looks; its description says what it is.
        const bool silentValue = qobject_cast<QLabel*>(w) != nullptr && face != nullptr &&
                                 !face->text(QAccessible::Description).isEmpty();
        if (face == nullptr ||
            (face->text(QAccessible::Name).trimmed().isEmpty() && !silentValue)) {
            unnamed << nameOf(w);
        }
    }
    return unnamed;
}

QStringList unheardTexts(QWidget& window) {
    QStringList faults;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window);
    if (face == nullptr) {
        return {nameOf(&window) + " is not on the accessibility bus"};
    }
    if (face->role() != QAccessible::Window && face->role() != QAccessible::Dialog) {
        faults << nameOf(&window) + " is announced with role " + QString::number(face->role());
    }
    if (face->text(QAccessible::Name) != window.windowTitle()) {
        faults << nameOf(&window) + " is heard as \"" + face->text(QAccessible::Name) + "\"";
    }
    for (int i = 0; i < face->childCount(); ++i) {
        listUnheard(face->child(i), faults, 1);
    }
    return faults;
}

} // namespace qb::test
