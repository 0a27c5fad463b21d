#include "platform/text/NoteDocument.h"

#include "platform/storage/Files.h"
#include "platform/text/NoteText.h"
#include "platform/text/TextSearch.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace qb {

NoteDocument::NoteDocument(QObject* parent) : QObject(parent), text_(new QTextDocument(this)) {
    // A view never limits what the note keeps: undo stays as deep as the user edits.
    text_->setUndoRedoEnabled(true);
    connect(text_, &QTextDocument::contentsChanged, this, [this] { raw_.reset(); });
}

NoteDocument::~NoteDocument() = default;

bool NoteDocument::showable(const QByteArray& bytes, qsizetype alreadyThere) {
    return bytes.size() + alreadyThere <= maxFileBytes &&
           notetext::longestLine(bytes) <= maxLineBytes;
}

bool NoteDocument::load(const Files& files, const QString& path) {
    std::optional<QByteArray> bytes = files.read(path);
    const bool refused = bytes && !showable(*bytes);
    if (!bytes || refused) {
        empty(refused);
        return false;
    }
    notetext::Decoded decoded = notetext::decode(*bytes);
    // The file's bytes go before the text is laid out: a large note is not held three times over.
    bytes.reset();
    show(decoded);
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
    return notetext::encode(rawText(), QChar::ParagraphSeparator, lineEnd_);
}

void NoteDocument::setFileBytes(const QByteArray& bytes) {
    show(notetext::decode(bytes));
}

void NoteDocument::show(const notetext::Decoded& decoded) {
    tooLarge_ = false;
    text_->setPlainText(decoded.text);
    text_->clearUndoRedoStacks();
    lineEnd_ = decoded.lineEnd;
    text_->setModified(false);
    emit replacedWhole();
}

bool NoteDocument::insertBytes(qsizetype start, qsizetype end, const QByteArray& bytes) {
    if (!showable(bytes, size() - (end - start))) {
        return false;
    }
    const notetext::Decoded decoded = notetext::decode(bytes);
    if (isEmpty() && decoded.hasLineEnd) {
        lineEnd_ = decoded.lineEnd;
    }
    replace(start, end, decoded.text);
    return true;
}

bool NoteDocument::takeFileBytes(const QByteArray& bytes) {
    if (!showable(bytes)) {
        return false;
    }
    const notetext::Decoded decoded = notetext::decode(bytes);
    tooLarge_ = false;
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
    return raw.mid(start, end - start).replace(QChar::ParagraphSeparator, u'\n');
}

int NoteDocument::lineCount() const {
    return text_->blockCount();
}

QString NoteDocument::line(int n) const {
    if (n < 1 || n > lineCount()) {
        return {};
    }
    return text_->findBlockByNumber(n - 1).text();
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
