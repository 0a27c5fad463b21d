#include "platform/widgets/EditorControl.h"

#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorAccessible.h"

#include <QClipboard>
#include <QDateTime>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>

namespace qb {

namespace {

// Breaks a paragraph at spaces so that no line is wider than width; a word wider than that
// keeps a line of its own. The space at a break becomes the line end.
QString wrapParagraph(const QString& text, const QFontMetricsF& metrics, qreal width) {
    // Each break swaps one space for one line end, so positions in text and wrapped stay the same
    // and the text can be measured while the copy changes.
    QString wrapped = text;
    qsizetype lineStart = 0;
    qsizetype lastSpace = -1;
    // The turn at i == text.size() measures the last word, which has no space after it. With
    // characters one unit wide and a width of 5, "aa bb cc" fits up to i = 5 and is too wide at i
    // = 8, so the space at 5 is replaced and the result is "aa bb\ncc".
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u' ') {
            continue;
        }
        // Only a space beyond the start of the line can be a break: this leaves an overlong single
        // word whole and makes no empty line out of a leading space.
        if (lastSpace > lineStart &&
            metrics.horizontalAdvance(text.mid(lineStart, i - lineStart)) > width) {
            wrapped[lastSpace] = u'\n';
            lineStart = lastSpace + 1;
        }
        lastSpace = i;
    }
    return wrapped;
}

} // namespace

EditorControl::EditorControl(QWidget* parent)
    : QPlainTextEdit(parent), note_(new NoteDocument(this)) {
    accessible::readLinesWithLineEnds();
    showDocumentOf(*note_);
    shownAnew_ = connect(note_, &NoteDocument::replacedWhole, this, &EditorControl::showWholeText);
    linesTold_ = connect(note_, &NoteDocument::groupedLineCountChanged, this,
                         &EditorControl::lineCountChanged);
    applyPalette();
    for (QObject* child : children()) {
        if (child->inherits("QWidgetTextControl")) {
            textControl_ = child;
        }
    }
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
        // A grouped text tells of its lines itself: its paragraphs are not its lines.
        if (!note_->linesGrouped()) {
            emit lineCountChanged();
        }
    });
}

void EditorControl::setNote(NoteDocument& note) {
    if (&note == note_) {
        return;
    }
    note_ = &note;
    showDocumentOf(note);
    // Left connected, a former note that is replaced as a whole would still send this view's caret
    // to the start, through showWholeText().
    disconnect(shownAnew_);
    shownAnew_ = connect(note_, &NoteDocument::replacedWhole, this, &EditorControl::showWholeText);
    disconnect(linesTold_);
    linesTold_ = connect(note_, &NoteDocument::groupedLineCountChanged, this,
                         &EditorControl::lineCountChanged);
    setReadOnly(note.tooLarge());
    relayout();
}

void EditorControl::showDocumentOf(NoteDocument& note) {
    // A document is laid out as plain text, paragraph by paragraph, by the first view given it.
    QTextDocument& text = note.textDocument();
    // QPlainTextEdit refuses a document with another kind of layout. One that already has the
    // right kind keeps it, since other views may be drawing from it.
    if (qobject_cast<QPlainTextDocumentLayout*>(text.documentLayout()) == nullptr) {
        text.setDocumentLayout(new QPlainTextDocumentLayout(&text));
    }
    setDocument(&text);
}

void EditorControl::showWholeText() {
    setTextCursor(QTextCursor(document()));
    // A refused file is protected: it is not what the view shows, and typing would replace it.
    setReadOnly(note_->tooLarge());
}

void EditorControl::relayout() {
    // One layout serves every view of a document, made for the widest view that shows it; once
    // that view is gone the layout is taken back for this one: its width, wrapping and font.
    document()->setDefaultFont(font());
    // setLineWrapMode() does nothing when the mode is unchanged, so the other mode is set for a
    // moment to force the new layout.
    const LineWrapMode wrap = lineWrapMode();
    setLineWrapMode(wrap == NoWrap ? WidgetWidth : NoWrap);
    setLineWrapMode(wrap);
}

QColor EditorControl::foreColor() const {
    return fore_;
}
void EditorControl::setForeColor(const QColor& color) {
    fore_ = color;
    applyPalette();
}
QColor EditorControl::backColor() const {
    return back_;
}
void EditorControl::setBackColor(const QColor& color) {
    back_ = color;
    applyPalette();
}
QColor EditorControl::selForeColor() const {
    return selFore_;
}
void EditorControl::setSelForeColor(const QColor& color) {
    selFore_ = color;
    applyPalette();
}
QColor EditorControl::selBackColor() const {
    return selBack_;
}
void EditorControl::setSelBackColor(const QColor& color) {
    selBack_ = color;
    applyPalette();
}

void EditorControl::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}
void EditorControl::setFontSize(double points) {
    QFont f = font();
    // QFont takes only sizes above zero; for anything else the editor keeps the size it has.
    if (points > 0) {
        f.setPointSizeF(points);
    }
    setFont(f);
}
void EditorControl::setFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}
void EditorControl::setFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}
void EditorControl::setFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}
void EditorControl::setFontStrikethru(bool on) {
    QFont f = font();
    f.setStrikeOut(on);
    setFont(f);
}

void EditorControl::copySelection() {
    if (textCursor().hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedText());
    }
}

void EditorControl::cutSelection() {
    copySelection();
    deleteSelection();
}

void EditorControl::pasteText() {
    insertPlainText(QGuiApplication::clipboard()->text());
}

void EditorControl::deleteSelection() {
    textCursor().removeSelectedText();
}

qsizetype EditorControl::selectionEnd() const {
    return textCursor().selectionEnd();
}

QString EditorControl::selectedText() const {
    // QTextCursor returns paragraph ends as U+2029, so the raw selection is not fit for the
    // clipboard or a caller until plain() has converted it.
    return note_->plain(textCursor().selectedText());
}

int EditorControl::lineCount() const {
    return note_->lineCount();
}

int EditorControl::linesPerWindow() const {
    // Only whole lines count: a view 100 high with a line spacing of 15 gives 6.
    return std::max(1,
                    static_cast<int>(viewport()->height() / QFontMetricsF(font()).lineSpacing()));
}

void EditorControl::setCurrentLine(int n) {
    QTextCursor caret(document());
    caret.setPosition(int(note_->lineStart(n)));
    setTextCursor(caret);
}

QString EditorControl::currentLineText() const {
    if (!note_->linesGrouped()) {
        return textCursor().block().text();
    }
    return note_->line(note_->lineAt(textCursor().position()));
}

void EditorControl::setScrollBarsVerticalOnly(bool verticalOnly) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(verticalOnly ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}
bool EditorControl::scrollBarsVerticalOnly() const {
    return horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
}

void EditorControl::setWordWrap(bool on) {
    setLineWrapMode(on ? WidgetWidth : NoWrap);
}
bool EditorControl::wordWrap() const {
    return lineWrapMode() != NoWrap;
}

void EditorControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        emit functionKeyDown(key, event->modifiers());
    }
    // Shift+Enter would put a line break inside a line; a note knows only one kind of line end.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        event->modifiers().testFlag(Qt::ShiftModifier)) {
        QKeyEvent plain(event->type(), key, event->modifiers() & ~Qt::ShiftModifier, event->text());
        QPlainTextEdit::keyPressEvent(&plain);
        // Qt looks at the original event to decide whether the key goes on to the parent, so the
        // copy's answer is carried back.
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    doubleClickAt_ = event->position();
    doubleClickMs_ = QDateTime::currentMSecsSinceEpoch();
}

void EditorControl::mousePressEvent(QMouseEvent* event) {
    // The third press of a triple click arrives as an ordinary press after the double click. It
    // counts as one when it comes in time and near enough: with an interval of 400 ms, a press 400
    // ms later does and one 401 ms later does not.
    const bool tripleClick = event->button() == Qt::LeftButton && doubleClickMs_ >= 0 &&
                             QDateTime::currentMSecsSinceEpoch() - doubleClickMs_ <=
                                 QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                             (event->position() - doubleClickAt_).manhattanLength() <
                                 QGuiApplication::styleHints()->startDragDistance();
    // Used up by this press whatever it was, so a fourth click is not taken for another triple.
    doubleClickMs_ = -1;
    if (!tripleClick || !note_->linesGrouped()) {
        QPlainTextEdit::mousePressEvent(event);
        return;
    }
    // A triple click selects the paragraph under it, which in a large note holds many lines: the
    // user meant the line. It is taken before the paragraph's selection moves the view.
    const int line = note_->lineAt(cursorForPosition(event->position().toPoint()).position());
    QPlainTextEdit::mousePressEvent(event);
    const qsizetype start = note_->lineStart(line);
    // The base class has just selected the whole paragraph; this replaces that selection. The
    // range runs to the start of the next line and so takes in the line end; the last line has
    // none and stops at the end of the text.
    select(start, line < note_->lineCount() ? note_->lineStart(line + 1) : note_->size());
}

void EditorControl::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit lostFocus();
}

bool EditorControl::farFromView(int position) const {
    const QTextCursor caret = textCursor();
    const int there = document()->findBlock(position).blockNumber();
    // A paragraph is at least a line high: one this many paragraphs away is out of the screen
    // and further than the view looks around it.
    const int reach = 2 * linesPerWindow() + 2;
    const auto far = [&](int block) { return std::abs(block - there) > reach; };
    return far(firstVisibleBlock().blockNumber()) &&
           far(document()->findBlock(caret.selectionStart()).blockNumber()) &&
           far(document()->findBlock(caret.selectionEnd()).blockNumber());
}

void EditorControl::select(qsizetype start, qsizetype end) {
    QTextCursor selection(document());
    selection.setPosition(int(start));
    selection.setPosition(int(end), QTextCursor::KeepAnchor);
    // Far from the view and from the caret, Qt would scroll first and then, to repaint where the
    // caret was, lay out a screen of paragraphs beyond the new view towards it. The caret is let
    // go first, unseen and unscrolled, so that only what the view comes to show gets laid out;
    // the jump repaints the whole view anyway. A horizontal scroll stays as it would.
    const bool letGo = textControl_ != nullptr && horizontalScrollBar()->value() == 0 &&
                       !isRightToLeft() && farFromView(int(end));
    if (letGo) {
        const QSignalBlocker quiet(textControl_);
        setTextCursor(QTextCursor());
    }
    setTextCursor(selection);
    ensureCursorVisible();
    if (letGo) {
        viewport()->update();
    }
}

void EditorControl::wrapLines() {
    const QTextCursor cursor = textCursor();
    QTextBlock first = document()->begin();
    QTextBlock last = document()->lastBlock();
    if (cursor.hasSelection()) {
        first = document()->findBlock(cursor.selectionStart());
        last = document()->findBlock(cursor.selectionEnd());
        // A selection of whole lines ends at the start of the next one, which is not part of it.
        if (last != first && cursor.selectionEnd() == last.position()) {
            last = last.previous();
        }
    }
    // The room for text is the view less both margins and the caret: a view 500 wide with a margin
    // of 4 and a caret of 1 leaves 491.
    const qreal width = viewport()->width() - 2 * document()->documentMargin() - cursorWidth();
    const QFontMetricsF metrics(font());
    QStringList before;
    QStringList after;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        before << block.text();
        // The lines a large note holds in one paragraph are wrapped each on its own.
        QStringList lines = block.text().split(QChar::LineSeparator);
        for (QString& line : lines) {
            line = wrapParagraph(line, metrics, width);
        }
        after << lines.join(QChar::LineSeparator);
        if (block == last) {
            break;
        }
    }
    // With no break to make the text is not touched, so no undo step appears and the modified flag
    // stays as it was.
    if (after == before) {
        return;
    }
    QTextCursor range(document());
    range.setPosition(first.position());
    // A block's length includes its separator, which must stay outside the range: "abc" at
    // position 10 has length 4, so the range ends at 13.
    range.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    // A single insertText() over the selected range is one undo step, and each "\n" in it,
    // including those from wrapParagraph(), starts a new paragraph.
    range.insertText(after.join(u'\n'));
    setTextCursor(range);
}

void EditorControl::applyPalette() {
    QPalette p = palette();
    // A disabled editor keeps showing the note in its own colours.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, fore_);
        p.setColor(group, QPalette::Base, back_);
        p.setColor(group, QPalette::HighlightedText, selFore_);
        p.setColor(group, QPalette::Highlight, selBack_);
    }
    setPalette(p);
}

} // namespace qb
