#pragma once

#include "platform/text/NoteText.h"

#include <QObject>
#include <QString>
#include <QTextCursor>

#include <optional>
#include <utility>

class QTextDocument;
class QTextBlock;

namespace qb {

class Files;

// A note as a document, apart from any window: its text, the line end it is written with, its
// modified flag and undo history, and finding and replacing in it. The note editors are views of
// one: two editors given the same document show and edit the same text.
//
// A line is a paragraph of the text: the text between two line ends, whatever word wrap shows on
// a screen. Positions count characters from the start, a line end counting one.
class NoteDocument : public QObject {
    Q_OBJECT
public:
    // Beyond these a file is refused rather than freezing the window: a text this large takes
    // about half a second to lay out, a line this long about a second.
    static constexpr qsizetype maxFileBytes = 64 * 1024 * 1024;
    static constexpr qsizetype maxLineBytes = 256 * 1024;
    // A text of this many characters or more, set whole or coming in whole, is held with a few
    // lines to a paragraph, joined by line separators: the document makes a paragraph for every
    // line in about 2 us, and a note of a million lines would freeze the window for seconds when
    // shown, replaced or imported. It is shown, searched, counted and written as any other text.
    static constexpr qsizetype groupedFrom = 512 * 1024;
    // A paragraph is laid out whole wherever a key is typed or a find lands in it: a text of up to
    // shortGroupsUpTo characters keeps its paragraphs short, a larger one takes fewer of them.
    static constexpr qsizetype shortGroupsUpTo = 4 * 1024 * 1024;
    static constexpr int linesPerParagraph(qsizetype characters) {
        return characters <= shortGroupsUpTo ? 16 : 32;
    }

    explicit NoteDocument(QObject* parent = nullptr);
    ~NoteDocument() override;

    // What the views show; the views edit it, everything else goes through this class.
    QTextDocument& textDocument() const { return *text_; }

    // Whether bytes can be shown, alone or added to what is there.
    static bool showable(const QByteArray& bytes, qsizetype alreadyThere = 0);
    // A note's own file may be larger: typing takes a note past maxFileBytes, and what the
    // program wrote must open again. It is opened as long as the memory can hold it (a note takes
    // about twice its bytes), a line within maxLineBytes.
    static qsizetype largestOwnFile();
    static bool opens(const QByteArray& bytes);

    // The text becomes the file's whole content, undo history gone, the modified flag clear.
    // False, with the text left empty, when the file cannot be read or does not open
    // (tooLarge() tells); a refused file is protected: save() will not replace it until another
    // file is loaded or the text is set.
    bool load(const Files& files, const QString& path);
    bool tooLarge() const { return tooLarge_; }
    // Replaces the file's content with the whole text, atomically: on failure the previous file is
    // left as it was and false is returned. Clears the modified flag on success.
    bool save(Files& files, const QString& path);

    // The whole text as a file holds it: UTF-8, with the line end it was read with.
    QByteArray fileBytes() const;
    // The text becomes the bytes as a file read from disk would give them.
    void setFileBytes(const QByteArray& bytes);
    // The bytes' text, as one undoable edit, in place of the characters from start to end. An
    // empty text takes the line end of what comes in. False, with the text unchanged, when the
    // text would become too large to show.
    bool insertBytes(qsizetype start, qsizetype end, const QByteArray& bytes);

    // The text becomes the bytes' text, with their line end, as one undoable edit, and the
    // modified flag is clear as after a load: undo brings the previous text back, modified, so
    // that the next save writes it again. False, with the text unchanged, when the bytes are too
    // large to show.
    bool takeFileBytes(const QByteArray& bytes);

    // Empties the text, forgets the undo history and clears the modified flag.
    void clear();
    bool isEmpty() const;
    qsizetype size() const;

    // Set by any change of the text since the last load, save or clear.
    bool isModified() const;
    void setModified(bool on);

    void undo();
    void redo();

    // The text with "\n" for every line end.
    QString plainText() const;
    // The text from start to end, line ends as "\n".
    QString slice(qsizetype start, qsizetype end) const;
    // Lines counted from 1: an empty text has one line, and a line end at the very end opens an
    // empty last line.
    int lineCount() const;
    // The text of line n; empty beyond the last line.
    QString line(int n) const;
    // Whether lines are grouped into paragraphs (see groupedFrom). Until the next load or clear,
    // then: undo may bring back text grouped so.
    bool linesGrouped() const { return grouped_; }
    // Where line n (clamped to the text's lines) starts, and the line a position is on.
    qsizetype lineStart(int n) const;
    int lineAt(qsizetype position) const;
    // A part of the raw text with every line end as "\n".
    QString plain(QString raw) const;

    struct Range {
        qsizetype start = -1;
        qsizetype end = -1;
        bool found() const { return start >= 0; }
    };
    // The first occurrence at or after from, letters compared without regard to case.
    Range find(const QString& what, qsizetype from, bool wholeWord) const;
    // The characters from start to end become the replacement, as one undoable edit; the range of
    // the replacement is returned.
    Range replace(qsizetype start, qsizetype end, const QString& with);
    // Every occurrence at or after from replaced as one undoable edit: one pass over the text, one
    // change for the views to show. The range of the last replacement is returned in last.
    int replaceAll(const QString& what, const QString& with, qsizetype from, bool wholeWord,
                   Range& last);

signals:
    // The whole text was set anew (load, clear, import): the views put their caret at its start
    // and take typing unless the note was refused.
    void replacedWhole();
    // The number of lines of a text whose lines are grouped changed: a change of paragraphs says
    // so for the others.
    void groupedLineCountChanged();

private:
    const QString& rawText() const;
    // Empties the text, as clear() does, marking a refused file.
    void empty(bool refused);
    // The decoded text becomes the whole text, as a file just read.
    void show(notetext::Decoded decoded);
    // The paragraph holding line n (from 1, within the text's lines) and the line's place in it.
    std::pair<QTextBlock, int> paragraphOfLine(int n) const;
    // Groups the lines of a large text coming into the text, when the text can be held so: a line
    // separator already there would be written as a line end.
    void groupIfLarge(QString& text);
    // After a change: the count of the lines of a grouped text kept true, told when it changed.
    void countChangedLines(int at, int removed, int added);
    // The paragraph a change starts in keeps what its layout shaped, until a change starts in
    // another: a key typed is then shaped once, where each use of the caret's place and each
    // repaint would shape the paragraph again. One paragraph at a time keeps its shapes.
    void keepShapesOf(const QTextBlock& paragraph);

    QTextDocument* text_;
    QString lineEnd_{QStringLiteral("\n")};
    bool tooLarge_ = false;
    bool grouped_ = false;
    // The lines of a grouped text as last counted, to tell groupedLineCountChanged().
    int groupedLines_ = 0;
    bool settingWhole_ = false;
    // The paragraphs of the text after the last change, to tell a change that made or joined some.
    int blocks_ = 1;
    // At the start of the paragraph that keeps its shapes; null while none does.
    QTextCursor shapedParagraph_;
    // The text as one string for searching, made when first needed after a change.
    mutable std::optional<QString> raw_;
};

} // namespace qb
