/*
 * Presents a plain text editor to assistive technology through Qt's text and editable text
 * interfaces. Offsets are positions in the editor's document, and the methods that take them
 * mostly go through cursorAt(), which clamps them to the text. Reading by line rests on
 * lineAround(), which finds lines inside a paragraph as well as between paragraphs, and the before
 * and after readings step from its result into textAtOffset(). Text changes meet in replaceText().
 */
#include "platform/widgets/EditorAccessible.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace qb {
namespace {

bool endsALine(QChar c) {
    return c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Swaps one character for one, so the length stays the same and offsets into the result still
// match the document.
QString withLineEnds(QString text) {
    for (QChar& c : text) {
        if (endsALine(c)) {
            c = QLatin1Char('\n');
        }
    }
    return text;
}

// The cast accepts classes derived from QPlainTextEdit too; for other objects the null result
// leaves the choice to Qt.
QAccessibleInterface* forEditors(const QString&, QObject* object) {
    auto* editor = qobject_cast<QPlainTextEdit*>(object);
    return editor != nullptr ? new EditorAccessible(*editor) : nullptr;
}

} // namespace

namespace accessible {

void readLinesWithLineEnds() {
    // Qt keeps one factory of each only once, so every editor may ask for it.
    QAccessible::installFactory(&forEditors);
}

} // namespace accessible

EditorAccessible::EditorAccessible(QPlainTextEdit& editor)
    : QAccessibleWidget(&editor, QAccessible::EditableText) {}

QPlainTextEdit& EditorAccessible::editor() const {
    return *static_cast<QPlainTextEdit*>(widget());
}

// The casts matter: with several base classes each interface lies at its own address within the
// object, and a void pointer made from plain this would point at the wrong one.
void* EditorAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (t == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QString EditorAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return editor().toPlainText();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State EditorAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.readOnly = editor().isReadOnly();
    s.editable = !s.readOnly;
    s.selectableText = true;
    return s;
}

// Clamping comes first because setPosition() refuses a position out of range and would leave the
// cursor at 0.
QTextCursor EditorAccessible::cursorAt(int offset) const {
    QTextCursor cursor(editor().document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    return cursor;
}

// An editor has one selection at most, so index 0 is the only one with a range; without a
// selection both offsets are 0.
void EditorAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QTextCursor cursor = editor().textCursor();
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int EditorAccessible::selectionCount() const {
    return editor().textCursor().hasSelection() ? 1 : 0;
}

void EditorAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditorAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) {
        return;
    }
    QTextCursor cursor = editor().textCursor();
    cursor.clearSelection();
    editor().setTextCursor(cursor);
}

// The start becomes the anchor and the end the caret, so an end before the start gives a backward
// selection. An earlier selection is replaced, also when this is reached through addSelection().
void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    editor().setTextCursor(cursor);
}

int EditorAccessible::cursorPosition() const {
    return editor().textCursor().position();
}

void EditorAccessible::setCursorPosition(int position) {
    editor().setTextCursor(cursorAt(position));
}

// A negative end means the end of the text. The selected text comes with Unicode separators at its
// line breaks, which become "\n" here.
QString EditorAccessible::text(int startOffset, int endOffset) const {
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(
        std::clamp(endOffset < 0 ? characterCount() : endOffset, 0, characterCount()),
        QTextCursor::KeepAnchor);
    return withLineEnds(cursor.selectedText());
}

// A line is read within its paragraph: no line is longer than a paragraph, so the scan is short
// even in the largest note.
void EditorAccessible::lineAround(int offset, int* startOffset, int* endOffset) const {
    const QTextBlock block = editor().document()->findBlock(offset);
    const QString paragraph = block.text();
    // The block's text leaves out its own closing separator, so an offset on that separator lands
    // at the paragraph's size.
    const int inBlock =
        std::clamp(offset - block.position(), 0, static_cast<int>(paragraph.size()));
    // With a paragraph at 10 holding "ab", a line separator and "cd", offset 13 gives 13 to 15.
    // Offset 12, the separator itself, gives 10 to 12: a line end belongs to the line it closes.
    int from = inBlock;
    while (from > 0 && !endsALine(paragraph[from - 1])) {
        --from;
    }
    int to = inBlock;
    while (to < paragraph.size() && !endsALine(paragraph[to])) {
        ++to;
    }
    *startOffset = block.position() + from;
    *endOffset = block.position() + to;
}

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const {
    // A character is read where it lies, not from a copy of the whole text, as Qt's default
    // reading would take at every move of the caret.
    if (boundaryType == QAccessible::CharBoundary) {
        QTextCursor cursor = cursorAt(offset);
        *startOffset = cursor.position();
        // At the end of the text the cursor cannot move, so the range and the text come back
        // empty. A character stored as a surrogate pair spans two offsets.
        cursor.movePosition(QTextCursor::NextCharacter);
        *endOffset = cursor.position();
        return text(*startOffset, *endOffset);
    }
    if (boundaryType != QAccessible::LineBoundary) {
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }
    lineAround(std::clamp(offset, 0, characterCount()), startOffset, endOffset);
    // The line is read with its line end, as a line of text is given to a screen reader.
    if (*endOffset < characterCount()) {
        // The last line has no line end to take in; the characterCount() check keeps the range
        // inside the text.
        ++*endOffset;
    }
    return text(*startOffset, *endOffset);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary) {
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    int from = 0;
    int to = 0;
    lineAround(std::clamp(offset, 0, characterCount()), &from, &to);
    if (from == 0) {
        *startOffset = 0;
        *endOffset = 0;
        return {};
    }
    // One before the line's start lies the line end that closes the previous line, so reading
    // there returns that line. In the example of lineAround(), a start of 13 leads to offset 12
    // and the range 10 to 13.
    return textAtOffset(from - 1, boundaryType, startOffset, endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary) {
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }
    int from = 0;
    int to = 0;
    lineAround(std::clamp(offset, 0, characterCount()), &from, &to);
    if (to >= characterCount()) {
        *startOffset = characterCount();
        *endOffset = characterCount();
        return {};
    }
    // The line end is at to, so the next line starts one further on. When the text finishes with a
    // line end, that is the empty last line, and start and end both equal characterCount().
    return textAtOffset(to + 1, boundaryType, startOffset, endOffset);
}

int EditorAccessible::characterCount() const {
    // Qt counts the final paragraph's separator too, which is no part of the text: an empty
    // document reports 1 and gives 0 here.
    return editor().document()->characterCount() - 1;
}

QRect EditorAccessible::characterRect(int offset) const {
    const QTextCursor cursor = cursorAt(offset);
    const QRect place = editor().cursorRect(cursor);
    const QChar c = editor().document()->characterAt(cursor.position());
    // A line end has no glyph to measure, so it gets a width of one pixel; the same holds at the
    // end of the text, where the final separator is read.
    const int width = endsALine(c) ? 1 : editor().fontMetrics().horizontalAdvance(c);
    // The cursor's rectangle is in viewport coordinates, while accessibility clients expect screen
    // coordinates; offsetAtPoint() maps the other way.
    const QPoint topLeft = editor().viewport()->mapToGlobal(place.topLeft());
    return QRect(topLeft, QSize(std::max(width, 1), place.height()));
}

int EditorAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inView = editor().viewport()->mapFromGlobal(point);
    return editor().cursorForPosition(inView).position();
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The range is selected to bring it into view, so the caret moves to its end and the earlier
    // selection is given up.
    setSelection(0, startIndex, endIndex);
    editor().ensureCursorVisible();
}

QString EditorAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

void EditorAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, {});
}

void EditorAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Read-only mode stops the user's typing but not edits made through a QTextCursor, so it is
    // checked here, for deleteText() and insertText() as well.
    if (editor().isReadOnly()) {
        return;
    }
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    // Inserting replaces the selected range: an empty range makes it a pure insertion, an empty
    // text a pure deletion.
    cursor.insertText(text);
}

} // namespace qb
