#pragma once

#include <QAccessibleWidget>

class QPlainTextEdit;
class QTextCursor;

namespace qb::accessible {

// Has a screen reader read an editor's text with a line end ("\n") wherever the view shows one,
// line separators within a paragraph included (a large note holds its lines that way); Qt's own
// interface gives those as they are stored.
void readLinesWithLineEnds();

} // namespace qb::accessible

namespace qb {

// The editor as a screen reader sees it: an editable, multi-line text, read and changed through
// the text interfaces over the editor's document, with every line end given as "\n".
class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(QPlainTextEdit& editor);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QPlainTextEdit& editor() const;
    QTextCursor cursorAt(int offset) const;
    // The line (without its line end) the character at offset lies on, as the note's lines go.
    void lineAround(int offset, int* startOffset, int* endOffset) const;
};

} // namespace qb
