/*
 * Presents a label to assistive technology as read-only text, read from the label at each call so
 * that no copy can go stale. Caret, selection and geometry queries give fixed answers, and the
 * calls that would change them do nothing.
 */
#include "platform/widgets/LabelAccessible.h"

#include <QLabel>

namespace qb {

LabelAccessible::LabelAccessible(QLabel& label, QAccessible::Role role)
    : QAccessibleWidget(&label, role) {}

QLabel& LabelAccessible::label() const {
    return *static_cast<QLabel*>(widget());
}

void* LabelAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        // The caller turns the void pointer back into a text interface, so it must point at that
        // base, not at the start of the object.
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString LabelAccessible::text(QAccessible::Text t) const {
    // A name set on the label wins; the shown text stands in only without one.
    if (t == QAccessible::Name && label().accessibleName().isEmpty()) {
        return label().text();
    }
    return QAccessibleWidget::text(t);
}

void LabelAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int LabelAccessible::selectionCount() const {
    return 0;
}

void LabelAccessible::addSelection(int, int) {}

void LabelAccessible::removeSelection(int) {}

void LabelAccessible::setSelection(int, int, int) {}

int LabelAccessible::cursorPosition() const {
    return 0;
}

void LabelAccessible::setCursorPosition(int) {}

QString LabelAccessible::text(int startOffset, int endOffset) const {
    const QString shown = label().text();
    // Clamping from first keeps the limits for to in order. With the text Ready, 2 and -1 give
    // ady, while 4 and 2 give an empty string, as to is raised to 4.
    const qsizetype from = std::clamp<qsizetype>(startOffset, 0, shown.size());
    const qsizetype to =
        endOffset < 0 ? shown.size() : std::clamp<qsizetype>(endOffset, from, shown.size());
    return shown.mid(from, to - from);
}

int LabelAccessible::characterCount() const {
    return static_cast<int>(label().text().size());
}

QRect LabelAccessible::characterRect(int) const {
    return {};
}

int LabelAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void LabelAccessible::scrollToSubstring(int, int) {}

QString LabelAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace qb
