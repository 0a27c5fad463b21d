#include "platform/widgets/EditorControl.h"

#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"

#include <QClipboard>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>

#include <algorithm>
#include <optional>

namespace qb {

namespace {

struct TextFile {
    QString text;                   // with "\n" for every line end
    std::optional<QString> lineEnd; // the file's first line end, when it has one
};

TextFile decodeTextFile(const QByteArray& bytes) {
    TextFile result{lines::decode(bytes), std::nullopt};
    QString& text = result.text;
    const qsizetype at = std::distance(
        text.cbegin(),
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; }));
    if (at < text.size()) {
        const bool crlf = text.at(at) == u'\r' && at + 1 < text.size() && text.at(at + 1) == u'\n';
        result.lineEnd = crlf ? QStringLiteral("\r\n") : QString(text.at(at));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return result;
}

std::optional<QByteArray> readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// Counted in bytes, which are never fewer than the characters they encode.
qsizetype longestLine(const QByteArray& bytes) {
    qsizetype longest = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes.at(i) == '\n' || bytes.at(i) == '\r') {
            longest = std::max(longest, i - start);
            start = i + 1;
        }
    }
    return longest;
}

bool showable(const QByteArray& bytes, qsizetype alreadyShown) {
    return bytes.size() + alreadyShown <= EditorControl::maxFileBytes &&
           longestLine(bytes) <= EditorControl::maxLineBytes;
}

// Breaks a paragraph at spaces so that no line is wider than width; a word wider than that
// keeps a line of its own. The space at a break becomes the line end.
QString wrapParagraph(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QString wrapped = text;
    qsizetype lineStart = 0;
    qsizetype lastSpace = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u' ') {
            continue;
        }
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

EditorControl::EditorControl(QWidget* parent) : QPlainTextEdit(parent) {
    applyPalette();
    connect(this, &QPlainTextEdit::blockCountChanged, this, &EditorControl::lineCountChanged);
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

bool EditorControl::loadFile(const QString& path) {
    const std::optional<QByteArray> bytes = readBytes(path);
    tooLarge_ = bytes && !showable(*bytes, 0);
    setReadOnly(tooLarge_);
    if (!bytes || tooLarge_) {
        setFileBytes({});
        return false;
    }
    setFileBytes(*bytes);
    return true;
}

void EditorControl::setFileBytes(const QByteArray& bytes) {
    const TextFile file = decodeTextFile(bytes);
    setPlainText(file.text);
    lineEnd_ = file.lineEnd ? *file.lineEnd : QStringLiteral("\n");
    setModified(false);
}

QByteArray EditorControl::fileBytes() const {
    // The raw text keeps no-break spaces, which the plain text would turn into spaces. Its
    // paragraph separators become the note's line ends while it is encoded, in one pass over a
    // buffer sized beforehand: a replace on the whole text first costs a 1 MB note more than the
    // rest of its save.
    const QString raw = document()->toRawText();
    const QByteArray end = lineEnd_.toUtf8();
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Room for the worst case: each separator is counted at three bytes, more than any line end.
    QByteArray bytes(utf8.requiredSpace(raw.size()), Qt::Uninitialized);
    char* out = bytes.data();
    const QStringView text(raw);
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = raw.indexOf(QChar::ParagraphSeparator, start);
        out = utf8.appendToBuffer(out, text.sliced(start, (at < 0 ? raw.size() : at) - start));
        if (at < 0) {
            break;
        }
        out = std::copy(end.cbegin(), end.cend(), out);
        start = at + 1;
    }
    bytes.resize(out - bytes.data());
    return bytes;
}

bool EditorControl::insertFile(const QString& path) {
    const std::optional<QByteArray> bytes = readBytes(path);
    if (!bytes || !showable(*bytes, document()->characterCount())) {
        return false;
    }
    const TextFile file = decodeTextFile(*bytes);
    // An empty text has no line ends of its own yet: it takes those of what comes in.
    if (document()->isEmpty() && file.lineEnd) {
        lineEnd_ = *file.lineEnd;
    }
    insertPlainText(file.text);
    return true;
}

bool EditorControl::saveFile(Files& files, const QString& path) {
    // A refused file is not what the editor shows: writing the empty text over it would lose it.
    if (tooLarge_ || !files.replace(path, fileBytes())) {
        return false;
    }
    setModified(false);
    return true;
}

bool EditorControl::isModified() const {
    return document()->isModified();
}
void EditorControl::setModified(bool on) {
    document()->setModified(on);
}

void EditorControl::action(int n) {
    switch (n) {
    case Copy:
        copySelection();
        break;
    case Paste:
        insertPlainText(QGuiApplication::clipboard()->text());
        break;
    case Cut:
        copySelection();
        textCursor().removeSelectedText();
        break;
    case DeleteSelection:
        textCursor().removeSelectedText();
        break;
    case Wrap:
        wrapLines();
        break;
    case Undo:
        undo();
        break;
    case Redo:
        redo();
        break;
    case Clear:
        clear();
        setModified(false);
        break;
    case Find:
        lastSearch_ = Search::Find;
        result_ = findOnce(searchFromStart_ != 0 ? 0 : textCursor().selectionEnd());
        break;
    case FindAndReplace:
        lastSearch_ = Search::Replace;
        result_ = replaceEach(searchFromStart_ != 0 ? 0 : textCursor().selectionEnd());
        break;
    case Continue:
        result_ = lastSearch_ == Search::Find      ? findOnce(textCursor().selectionEnd())
                  : lastSearch_ == Search::Replace ? replaceEach(textCursor().selectionEnd())
                                                   : 0;
        break;
    default:
        break;
    }
}

QString EditorControl::findText() const {
    return findText_;
}
void EditorControl::setFindText(const QString& text) {
    findText_ = text;
}
QString EditorControl::replaceText() const {
    return replaceText_;
}
void EditorControl::setReplaceText(const QString& text) {
    replaceText_ = text;
}
int EditorControl::searchFromStart() const {
    return searchFromStart_;
}
void EditorControl::setSearchFromStart(int fromStart) {
    searchFromStart_ = fromStart;
}
bool EditorControl::wholeWord() const {
    return wholeWord_;
}
void EditorControl::setWholeWord(bool on) {
    wholeWord_ = on;
}
int EditorControl::result() const {
    return result_;
}

QString EditorControl::selectedText() const {
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

int EditorControl::lineCount() const {
    return blockCount();
}

int EditorControl::linesPerWindow() const {
    return std::max(1,
                    static_cast<int>(viewport()->height() / QFontMetricsF(font()).lineSpacing()));
}

void EditorControl::setCurrentLine(int n) {
    setTextCursor(QTextCursor(document()->findBlockByNumber(std::clamp(n, 1, lineCount()) - 1)));
}

QString EditorControl::currentLineText() const {
    return textCursor().block().text();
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
        event->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EditorControl::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit lostFocus();
}

QTextCursor EditorControl::findFrom(int position) const {
    if (findText_.isEmpty()) {
        return {};
    }
    return document()->find(findText_, position,
                            wholeWord_ ? QTextDocument::FindWholeWords
                                       : QTextDocument::FindFlags());
}

int EditorControl::findOnce(int position) {
    const QTextCursor match = findFrom(position);
    if (match.isNull()) {
        return 0;
    }
    setTextCursor(match);
    ensureCursorVisible();
    return 1;
}

void EditorControl::setReplaceConfirmation(ReplaceConfirmation confirm) {
    confirm_ = std::move(confirm);
}

int EditorControl::replaceEach(int position) {
    int met = 0;
    bool ask = true;
    // Once the user lets the rest go without asking, those replacements form one undo step.
    QTextCursor rest(document());
    for (QTextCursor match = findFrom(position); !match.isNull(); match = findFrom(position)) {
        ++met;
        qint16 reply = ReplaceAllTheRest;
        if (ask) {
            setTextCursor(match);
            ensureCursorVisible();
            if (confirm_) {
                reply = confirm_();
            }
            if (reply == ReplaceAllTheRest) {
                ask = false;
                rest.beginEditBlock();
            }
        }
        if (reply == SkipAndGoOn) {
            position = match.selectionEnd();
            continue;
        }
        if (reply != ReplaceAndGoOn && reply != ReplaceAndStop && reply != ReplaceAllTheRest) {
            break;
        }
        const int start = match.selectionStart();
        match.insertText(replaceText_);
        // Going on after the replacement keeps one that contains the searched text from being
        // met again.
        position = match.position();
        match.setPosition(start);
        match.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(match);
        if (reply == ReplaceAndStop) {
            break;
        }
    }
    if (!ask) {
        rest.endEditBlock();
    }
    return met;
}

void EditorControl::copySelection() {
    if (textCursor().hasSelection()) {
        QGuiApplication::clipboard()->setText(selectedText());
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
    const qreal width = viewport()->width() - 2 * document()->documentMargin() - cursorWidth();
    const QFontMetricsF metrics(font());
    QStringList before;
    QStringList after;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        before << block.text();
        after << wrapParagraph(block.text(), metrics, width);
        if (block == last) {
            break;
        }
    }
    if (after == before) {
        return;
    }
    QTextCursor range(document());
    range.setPosition(first.position());
    range.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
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
