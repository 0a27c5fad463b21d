#include "platform/text/NoteDocument.h"

#include "platform/storage/Files.h"
#include "platform/text/NoteText.h"
#include "platform/text/TextSearch.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <unistd.h>

#include <algorithm>

namespace qb {

namespace {

// The lines a paragraph of a grouped text holds, counted once after each change of it.
int heldLines(QTextBlock block) {
    int held = block.userState();
    if (held < 1) {
        held = 1 + int(block.text().count(QChar::LineSeparator));
        block.setUserState(held);
    }
    return held;
}

// Where the nth line (from 0) of a paragraph's text starts.
qsizetype lineInParagraph(const QString& text, int n) {
    qsizetype at = 0;
    for (; n > 0; --n) {
        at = text.indexOf(QChar::LineSeparator, at) + 1;
    }
    return at;
}

} // namespace

NoteDocument::NoteDocument(QObject* parent) : QObject(parent), text_(new QTextDocument(this)) {
    // A view never limits what the note keeps: undo stays as deep as the user edits.
    text_->setUndoRedoEnabled(true);
    connect(text_, &QTextDocument::contentsChanged, this, [this] { raw_.reset(); });
    // A paragraph of a grouped text keeps the count of its lines; a change forgets the counts
    // of the paragraphs it touched, which lineCount() makes again from their text alone.
    connect(text_, &QTextDocument::contentsChange, this, &NoteDocument::countChangedLines);
    // The paragraph being typed in keeps its shapes between keys: laid out at every key, it is
    // shaped once for that, not again for the caret's place and the repaint.
    connect(text_, &QTextDocument::contentsChange, this,
            [this](int at) { keepShapesOf(text_->findBlock(at)); });
}

void NoteDocument::countChangedLines(int at, int, int added) {
    const int blocks = text_->blockCount();
    const bool sameBlocks = blocks == blocks_;
    blocks_ = blocks;
    if (!grouped_ || settingWhole_) {
        return;
    }
    QTextBlock first = text_->findBlock(at);
    const QTextBlock last = text_->findBlock(at + added);
    // A change within one paragraph, none made or joined, changes the text's lines by what it
    // did to that paragraph's: the others need not be counted again, as a key typed would
    // otherwise have every paragraph of a large note gone over.
    if (sameBlocks && first == last && first.userState() >= 1) {
        const int before = first.userState();
        first.setUserState(-1);
        const int change = heldLines(first) - before;
        if (change != 0) {
            groupedLines_ += change;
            emit groupedLineCountChanged();
        }
        return;
    }
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        block.setUserState(-1);
        if (block == last) {
            break;
        }
    }
    const int lines = lineCount();
    if (lines != groupedLines_) {
        groupedLines_ = lines;
        emit groupedLineCountChanged();
    }
}

void NoteDocument::keepShapesOf(const QTextBlock& paragraph) {
    if (settingWhole_ || !paragraph.isValid()) {
        return;
    }
    if (!shapedParagraph_.isNull() && text_->findBlock(shapedParagraph_.position()) == paragraph) {
        return;
    }
    if (!shapedParagraph_.isNull()) {
        // The paragraph typed in before gives its shapes back: a paragraph's layout takes its text
        // from the paragraph, so setting one only drops what was laid out, which the views lay
        // out again, as any other, when they next need it.
        QTextLayout* left = text_->findBlock(shapedParagraph_.position()).layout();
        left->setCacheEnabled(false);
        left->setText({});
    }
    paragraph.layout()->setCacheEnabled(true);
    shapedParagraph_ = QTextCursor(paragraph);
}

NoteDocument::~NoteDocument() = default;

bool NoteDocument::showable(const QByteArray& bytes, qsizetype alreadyThere) {
    return bytes.size() + alreadyThere <= maxFileBytes &&
           notetext::longestLine(bytes) <= maxLineBytes;
}

qsizetype NoteDocument::largestOwnFile() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // A note's text takes about twice its file in memory: a file of a quarter of the memory leaves
    // half of it for the rest.
    const qsizetype quarter = pages > 0 && pageSize > 0 ? qsizetype(pages) * pageSize / 4 : 0;
    return std::max(maxFileBytes, quarter);
}

bool NoteDocument::opens(const QByteArray& bytes) {
    return bytes.size() <= largestOwnFile() && notetext::longestLine(bytes) <= maxLineBytes;
}

bool NoteDocument::load(const Files& files, const QString& path) {
    std::optional<QByteArray> bytes = files.read(path);
    // A note's own file opens up to what memory allows: a note the program wrote always opens
    // again, even one typed past the size a file coming in may have.
    if (!bytes || bytes->size() > largestOwnFile()) {
        empty(bytes.has_value());
        return false;
    }
    // The longest line is measured as the bytes are decoded: a note is gone over once.
    notetext::Decoded decoded = notetext::decode(*bytes);
    // The file's bytes go before the text is laid out: a large note is not held three times over.
    bytes.reset();
    if (decoded.longestLine > maxLineBytes) {
        empty(true);
        return false;
    }
    show(std::move(decoded));
    return true;
}

bool NoteDocument::save(Files& files, const QString& path) {
    // A refused file is not what the document holds: writing the empty text over it would lose it.
    if (tooLarge_ || !files.replace(path, fileBytes())) {
        return false;
    }
    setModified(false);
    return true;
}

QByteArray NoteDocument::fileBytes() const {
    // The raw text keeps no-break spaces, which the plain text would turn into spaces.
    return notetext::encode(rawText(), QChar::ParagraphSeparator, lineEnd_,
                            grouped_ ? std::optional<QChar>(QChar::LineSeparator) : std::nullopt);
}

void NoteDocument::setFileBytes(const QByteArray& bytes) {
    show(notetext::decode(bytes));
}

void NoteDocument::groupIfLarge(QString& text) {
    if (text.size() < groupedFrom) {
        return;
    }
    // A line separator already there would come out as a line end once the text is grouped.
    if (!grouped_ &&
        (text.contains(QChar::LineSeparator) || rawText().contains(QChar::LineSeparator))) {
        return;
    }
    grouped_ = true;
    notetext::groupLines(text, linesPerParagraph(text.size() + size()));
}

void NoteDocument::show(notetext::Decoded decoded) {
    tooLarge_ = false;
    // Nothing of the text before can come back by undo: the new text alone says how it is held.
    grouped_ = decoded.text.size() >= groupedFrom && !decoded.text.contains(QChar::LineSeparator);
    const int perParagraph = linesPerParagraph(decoded.text.size());
    groupedLines_ = grouped_ ? notetext::groupLines(decoded.text, perParagraph) : 0;
    shapedParagraph_ = QTextCursor();
    settingWhole_ = true;
    text_->setPlainText(decoded.text);
    settingWhole_ = false;
    if (grouped_) {
        // Every paragraph holds as many lines as grouping gave it: the last one what is left.
        int left = groupedLines_;
        for (QTextBlock block = text_->begin(); block.isValid(); block = block.next()) {
            const int held = block.next().isValid() ? perParagraph : left;
            block.setUserState(held);
            left -= held;
        }
    }
    text_->clearUndoRedoStacks();
    lineEnd_ = decoded.lineEnd;
    text_->setModified(false);
    emit replacedWhole();
}

bool NoteDocument::insertBytes(qsizetype start, qsizetype end, const QByteArray& bytes) {
    if (!showable(bytes, size() - (end - start))) {
        return false;
    }
    notetext::Decoded decoded = notetext::decode(bytes);
    if (isEmpty() && decoded.hasLineEnd) {
        lineEnd_ = decoded.lineEnd;
    }
    groupIfLarge(decoded.text);
    replace(start, end, decoded.text);
    return true;
}

bool NoteDocument::takeFileBytes(const QByteArray& bytes) {
    if (!showable(bytes)) {
        return false;
    }
    notetext::Decoded decoded = notetext::decode(bytes);
    tooLarge_ = false;
    groupIfLarge(decoded.text);
    replace(0, size(), decoded.text);
    lineEnd_ = decoded.lineEnd;
    text_->setModified(false);
    emit replacedWhole();
    return true;
}

void NoteDocument::clear() {
    empty(false);
}

void NoteDocument::empty(bool refused) {
    tooLarge_ = refused;
    grouped_ = false;
    shapedParagraph_ = QTextCursor();
    text_->clear();
    text_->clearUndoRedoStacks();
    lineEnd_ = QStringLiteral("\n");
    text_->setModified(false);
    emit replacedWhole();
}

bool NoteDocument::isEmpty() const {
    return text_->isEmpty();
}

qsizetype NoteDocument::size() const {
    // The document counts one paragraph separator more than the text holds.
    return text_->characterCount() - 1;
}

bool NoteDocument::isModified() const {
    return text_->isModified();
}

void NoteDocument::setModified(bool on) {
    text_->setModified(on);
}

void NoteDocument::undo() {
    text_->undo();
}

void NoteDocument::redo() {
    text_->redo();
}

const QString& NoteDocument::rawText() const {
    if (!raw_) {
        raw_ = text_->toRawText();
    }
    return *raw_;
}

QString NoteDocument::plainText() const {
    return slice(0, size());
}

QString NoteDocument::slice(qsizetype start, qsizetype end) const {
    const QString& raw = rawText();
    start = std::clamp<qsizetype>(start, 0, raw.size());
    end = std::clamp<qsizetype>(end, start, raw.size());
    return plain(raw.mid(start, end - start));
}

QString NoteDocument::plain(QString raw) const {
    raw.replace(QChar::ParagraphSeparator, u'\n');
    if (grouped_) {
        raw.replace(QChar::LineSeparator, u'\n');
    }
    return raw;
}

int NoteDocument::lineCount() const {
    if (!grouped_) {
        return text_->blockCount();
    }
    int lines = 0;
    for (QTextBlock block = text_->begin(); block.isValid(); block = block.next()) {
        lines += heldLines(block);
    }
    return lines;
}

std::pair<QTextBlock, int> NoteDocument::paragraphOfLine(int n) const {
    if (!grouped_) {
        return {text_->findBlockByNumber(n - 1), 0};
    }
    QTextBlock block = text_->begin();
    for (int held = heldLines(block); n > held && block.next().isValid(); held = heldLines(block)) {
        n -= held;
        block = block.next();
    }
    return {block, n - 1};
}

qsizetype NoteDocument::lineStart(int n) const {
    const auto [paragraph, within] = paragraphOfLine(std::clamp(n, 1, lineCount()));
    return paragraph.position() + lineInParagraph(paragraph.text(), within);
}

int NoteDocument::lineAt(qsizetype position) const {
    const QTextBlock paragraph = text_->findBlock(int(std::clamp<qsizetype>(position, 0, size())));
    if (!grouped_) {
        return paragraph.blockNumber() + 1;
    }
    int line = 1;
    for (QTextBlock block = text_->begin(); block != paragraph; block = block.next()) {
        line += heldLines(block);
    }
    const QString before = paragraph.text().left(position - paragraph.position());
    return line + int(before.count(QChar::LineSeparator));
}

QString NoteDocument::line(int n) const {
    if (n < 1 || n > lineCount()) {
        return {};
    }
    const auto [paragraph, within] = paragraphOfLine(n);
    const QString text = paragraph.text();
    const qsizetype start = lineInParagraph(text, within);
    const qsizetype end = text.indexOf(QChar::LineSeparator, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

NoteDocument::Range NoteDocument::find(const QString& what, qsizetype from, bool wholeWord) const {
    const textsearch::Match match = textsearch::find(rawText(), what, from, wholeWord);
    return {match.start, match.end};
}

NoteDocument::Range NoteDocument::replace(qsizetype start, qsizetype end, const QString& with) {
    QTextCursor cursor(text_);
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    cursor.insertText(with);
    return {start, cursor.position()};
}

int NoteDocument::replaceAll(const QString& what, const QString& with, qsizetype from,
                             bool wholeWord, Range& last) {
    const textsearch::Replaced replaced =
        textsearch::replaceAll(rawText(), what, with, from, wholeWord);
    if (replaced.count == 0) {
        return 0;
    }
    // Only the stretch from the first occurrence to the end of the last changes, in one edit.
    replace(replaced.within.start, replaced.within.end, replaced.span);
    last = {replaced.within.start + replaced.last.start, replaced.within.start + replaced.last.end};
    return replaced.count;
}

} // namespace qb
