/*
 * Checks that notes are loaded, edited, undone and saved with the expected text and bytes. A
 * note's bytes enter through load, setFileBytes or takeFileBytes, are seen as text with "\n" line
 * ends, and leave through save or fileBytes. Past a certain size a note holds several lines to a
 * paragraph, and the tests with large notes require lines, positions, search and undo to work as
 * they do in small ones. The last test gives one document to two editors, which then share text
 * and undo but not the caret.
 */
#include "platform/text/NoteDocument.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/widgets/EditorControl.h"
#include "tests/support/NoteFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb {
namespace {

// Each test starts with an empty directory and a fresh note. The order of the members matters:
// notes is built from dir and files from sys, so each must follow what it uses and is destroyed
// before it.
class NoteDocumentTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) const {
        return notes.write(name, bytes);
    }
    static QByteArray read(const QString& path) { return test::NoteFiles::read(path); }

    QTemporaryDir dir;
    test::NoteFiles notes{dir};
    SysCalls sys;
    Files files{sys};
    NoteDocument note;
};

TEST_F(NoteDocumentTest, AFileComesBackByteForByteWhateverItsLineEndsAndEncoding) {
    struct Case {
        // The UTF-16 cases give their length, because a literal taken without one would end at its
        // first zero byte.
        QByteArray bytes;
        QString text;
        // Differs from bytes where the file mixed its line ends or was not UTF-8. In the mixed
        // case "\r" comes first and all four line ends are written as "\r"; Windows-1252 and
        // UTF-16 notes are written as UTF-8, without a byte order mark.
        QByteArray saved;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n", "one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\rtwo", "one\ntwo", "one\rtwo"},
        // Mixed line ends: each "\r\n" and each lone "\r" is one line end.
        {"a\r\r\nb\n\rc", "a\n\nb\n\nc", "a\r\rb\r\rc"},
        {"no line end", "no line end", "no line end"},
        {"caf\xe9\n", QString::fromUtf8("café\n"), "caf\xc3\xa9\n"},
        {QByteArray("\xff\xfe"
                    "A\0\n\0B\0",
                    8),
         "A\nB", "A\nB"},
        {QByteArray("\xfe\xff\0A\0\r\0\n\0B", 10), "A\nB", "A\r\nB"},
        {"nbsp\xc2\xa0kept", QString::fromUtf8("nbsp\u00a0kept"), "nbsp\xc2\xa0kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const QString path = write("n.bnt", c.bytes);
        ASSERT_TRUE(note.load(files, path));
        EXPECT_EQ(note.plainText(), c.text);
        EXPECT_FALSE(note.isModified());
        // The text is untouched, so the flag is raised by hand; otherwise the last check would
        // pass even if save never cleared it.
        note.setModified(true);
        ASSERT_TRUE(note.save(files, path));
        EXPECT_EQ(read(path), c.saved);
        EXPECT_FALSE(note.isModified());
    }
}

TEST_F(NoteDocumentTest, ReplaceAllIsOneEditThatOneUndoTakesBack) {
    note.setFileBytes("alpha beta\nalpha\ngamma alpha");
    NoteDocument::Range last;
    // Letter case is ignored here, so ALPHA finds all three places.
    EXPECT_EQ(note.replaceAll("ALPHA", "omega", 0, false, last), 3);
    EXPECT_EQ(note.plainText(), "omega beta\nomega\ngamma omega");
    EXPECT_EQ(note.slice(last.start, last.end), "omega");
    // last is the place of the final replacement, and the note ends with that word.
    EXPECT_EQ(last.end, note.size());
    EXPECT_TRUE(note.isModified());
    EXPECT_EQ(note.lineCount(), 3);
    note.undo();
    EXPECT_EQ(note.plainText(), "alpha beta\nalpha\ngamma alpha");
    // The text is again the one setFileBytes gave, so the note counts as unmodified.
    EXPECT_FALSE(note.isModified());
    note.redo();
    EXPECT_EQ(note.plainText(), "omega beta\nomega\ngamma omega");
    // A replacement may bring line ends of its own.
    EXPECT_EQ(note.replaceAll("omega", "a\nb", 6, false, last), 2);
    // The search began at 6, past the first omega at 0 to 5, so two are replaced. Each brings one
    // more line end, and three lines become five.
    EXPECT_EQ(note.line(2), "a");
    EXPECT_EQ(note.lineCount(), 5);
}

TEST_F(NoteDocumentTest, TakenBytesAreUndoneToThePreviousTextWhichTheNextSaveWrites) {
    const QString path = write("n.bnt", "old note\r\n");
    ASSERT_TRUE(note.load(files, path));
    ASSERT_TRUE(note.takeFileBytes("imported\nline"));
    EXPECT_EQ(note.plainText(), "imported\nline");
    // The taken text counts as unmodified, yet the earlier text stays in the undo history, so
    // undoing is what makes the note modified.
    EXPECT_FALSE(note.isModified());
    note.undo();
    EXPECT_EQ(note.plainText(), "old note\n");
    EXPECT_TRUE(note.isModified());
    ASSERT_TRUE(note.save(files, path));
    // Undo brings back the text but not its line ends: the note was read with "\r\n", the import
    // came with "\n", and "\n" is what is written.
    EXPECT_EQ(read(path), "old note\n");
    // Too large: refused, the text as it was.
    EXPECT_FALSE(note.takeFileBytes(QByteArray(NoteDocument::maxLineBytes + 1, 'x')));
    EXPECT_EQ(note.plainText(), "old note\n");
}

// A note larger than the document holds a paragraph a line for: numbered lines, an accented
// letter, Windows line ends, so that every step shows in the bytes.
QByteArray largeNote(int lines) {
    QByteArray bytes;
    for (int n = 1; n <= lines; ++n) {
        // A line is 35 bytes but 33 characters, as é and the line end count one each. The tests
        // divide a size limit by 30, so the lines they ask for always pass that limit.
        bytes += "Line " + QByteArray::number(n).rightJustified(7, '0') +
                 " of the note, a caf\xc3\xa9\r\n";
    }
    return bytes;
}

TEST_F(NoteDocumentTest, ALargeNoteIsShownSearchedReplacedAndWrittenAsAnyOther) {
    const int lines = int(NoteDocument::groupedFrom / 30) + 1000;
    const QByteArray bytes = largeNote(lines);
    const QString path = write("n.bnt", bytes);
    ASSERT_TRUE(note.load(files, path));
    // Without this the rest could pass on a note held one line to a paragraph and show nothing
    // about grouped lines.
    ASSERT_TRUE(note.linesGrouped());
    EXPECT_EQ(note.plainText(), QString::fromUtf8(bytes).replace("\r\n", "\n"));
    // The line end at the very end opens an empty last line.
    EXPECT_EQ(note.lineCount(), lines + 1);
    for (const int n : {1, 64, 65, 129, lines}) {
        SCOPED_TRACE(n);
        const QString expected = QString("Line %1 of the note, a café").arg(n, 7, 10, QChar('0'));
        EXPECT_EQ(note.line(n), expected);
        EXPECT_EQ(note.slice(note.lineStart(n), note.lineStart(n) + expected.size()), expected);
        // Three characters into the line, so the position must be traced back to its line within
        // the paragraph and not just to the paragraph's start.
        EXPECT_EQ(note.lineAt(note.lineStart(n) + 3), n);
    }
    EXPECT_EQ(note.line(lines + 1), "");
    // Found on its line, and never across two.
    const QString last = QString("line %1").arg(lines, 7, 10, QChar('0'));
    EXPECT_EQ(note.find(last, 0, true).start, note.lineStart(lines));
    // Several lines share a paragraph here, and the line end between them must still stop a match.
    EXPECT_FALSE(note.find("café\nLine", 0, false).found());
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), bytes);

    NoteDocument::Range replaced;
    EXPECT_EQ(note.replaceAll("café", "cafe", 0, false, replaced), lines);
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), QByteArray(bytes).replace("caf\xc3\xa9", "cafe"));
    // Every line was changed, and a single undo takes all of it back.
    note.undo();
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), bytes);
}

TEST_F(NoteDocumentTest, ANotePastTheShortParagraphsReadsAndJoinsItsLinesAsAnyOther) {
    // Held with more lines to a paragraph than a smaller large note: lines read at each place
    // a paragraph of either size would end.
    const int lines = int(NoteDocument::shortGroupsUpTo / 30);
    const QByteArray bytes = largeNote(lines);
    // Shown in a view, which lays out what changes and so hears of it.
    EditorControl view;
    NoteDocument& shown = view.note();
    ASSERT_TRUE(shown.load(files, write("n.bnt", bytes)));
    // The lines number the limit divided by 30, at 33 characters each, which puts the note about a
    // tenth over it.
    ASSERT_GT(shown.size(), NoteDocument::shortGroupsUpTo);
    ASSERT_TRUE(shown.linesGrouped());
    EXPECT_EQ(shown.lineCount(), lines + 1);
    const auto expected = [](int n) {
        return QString("Line %1 of the note, a café").arg(n, 7, 10, QChar('0'));
    };
    for (const int n : {1, 16, 17, 32, 33, 64, 65, lines / 2, lines}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(shown.line(n), expected(n));
        EXPECT_EQ(shown.lineAt(shown.lineStart(n) + 3), n);
    }
    // Lines joined within a paragraph and across two are counted and written as they are.
    for (const int n : {65, 33, 17}) {
        // The character before a line's start is the line end of the line above; removing it joins
        // the two.
        shown.replace(shown.lineStart(n) - 1, shown.lineStart(n), {});
    }
    // The count was lines + 1 with the empty last line, and three joins take away three.
    EXPECT_EQ(shown.lineCount(), lines - 2);
    EXPECT_EQ(shown.line(16), expected(16) + expected(17));
    EXPECT_EQ(shown.line(31), expected(32) + expected(33));
    EXPECT_EQ(shown.line(62), expected(64) + expected(65));
    QByteArray joined = bytes;
    for (const int n : {65, 33, 17}) {
        // Each number occurs once in the bytes, so exactly one line end is dropped for each join.
        joined.replace(QByteArray("\r\nLine ") + QByteArray::number(n).rightJustified(7, '0'),
                       QByteArray("Line ") + QByteArray::number(n).rightJustified(7, '0'));
    }
    EXPECT_EQ(shown.fileBytes(), joined);
}

TEST_F(NoteDocumentTest, ALargeNoteUndoneBackAfterAnImportIsWrittenWithItsLineEnds) {
    const QByteArray bytes = largeNote(int(NoteDocument::groupedFrom / 30) + 10);
    const QString path = write("n.bnt", bytes);
    ASSERT_TRUE(note.load(files, path));
    ASSERT_TRUE(note.takeFileBytes("a small note\r\n"));
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), "a small note\r\n");
    // The undo history outlives the save, so the large note can still be brought back. Both notes
    // use "\r\n", so its bytes come out as they were first read.
    note.undo();
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), bytes);
}

TEST_F(NoteDocumentTest, ALargeNoteHoldingALineSeparatorKeepsIt) {
    QByteArray bytes = largeNote(int(NoteDocument::groupedFrom / 30) + 10);
    // Byte 100 falls in the third line, which starts at 70, between the a and the f of café, so no
    // character is split. The three bytes are U+2028, the line separator.
    bytes.insert(100, "\xe2\x80\xa8");
    const QString path = write("n.bnt", bytes);
    ASSERT_TRUE(note.load(files, path));
    // One such character keeps the whole note out of grouping, though its size is past
    // groupedFrom.
    EXPECT_FALSE(note.linesGrouped());
    note.setModified(true);
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), bytes);
}

TEST_F(NoteDocumentTest, TwoEditorsGivenOneDocumentShowTheSameTextEachWithItsCaret) {
    EditorControl main;
    EditorControl other;
    main.note().setFileBytes("shared note");
    // From here both editors show main's note. main is declared first and so destroyed last, after
    // the editor that borrows its note.
    other.setNote(main.note());
    other.moveCursor(QTextCursor::End);
    QTest::keyClicks(&other, " typed");
    EXPECT_EQ(main.note().plainText(), "shared note typed");
    EXPECT_TRUE(main.note().isModified());
    // main's caret stands before the typed text and must not follow the other editor's.
    EXPECT_EQ(main.textCursor().position(), 0);
    // Undo is the document's: either view takes back what the other typed.
    main.undo();
    // The six typed characters make up one undo step.
    EXPECT_EQ(other.note().plainText(), "shared note");
    // A load shows in both, each caret back at the start.
    const QString path = write("n.bnt", "loaded");
    ASSERT_TRUE(main.note().load(files, path));
    EXPECT_EQ(other.note().plainText(), "loaded");
    // This caret stood at the end of the old text before the load.
    EXPECT_EQ(other.textCursor().position(), 0);
}

} // namespace
} // namespace qb
