#pragma once

#include <QAccessibleWidget>

class QLabel;

namespace qb {

// A label given a role of its own (a status line): heard by the text it shows, as a label is,
// with that text readable and its changes told as changes of text.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    LabelAccessible(QLabel& label, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QLabel& label() const;
};

} // namespace qb
