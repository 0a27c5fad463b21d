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
        QByteArray bytes;
        QString text;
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
        note.setModified(true);
        ASSERT_TRUE(note.save(files, path));
        EXPECT_EQ(read(path), c.saved);
        EXPECT_FALSE(note.isModified());
    }
}

TEST_F(NoteDocumentTest, ReplaceAllIsOneEditThatOneUndoTakesBack) {
    note.setFileBytes("alpha beta\nalpha\ngamma alpha");
    NoteDocument::Range last;
    EXPECT_EQ(note.replaceAll("ALPHA", "omega", 0, false, last), 3);
    EXPECT_EQ(note.plainText(), "omega beta\nomega\ngamma omega");
    EXPECT_EQ(note.slice(last.start, last.end), "omega");
    EXPECT_EQ(last.end, note.size());
    EXPECT_TRUE(note.isModified());
    EXPECT_EQ(note.lineCount(), 3);
    note.undo();
    EXPECT_EQ(note.plainText(), "alpha beta\nalpha\ngamma alpha");
    EXPECT_FALSE(note.isModified());
    note.redo();
    EXPECT_EQ(note.plainText(), "omega beta\nomega\ngamma omega");
    // A replacement may bring line ends of its own.
    EXPECT_EQ(note.replaceAll("omega", "a\nb", 6, false, last), 2);
    EXPECT_EQ(note.line(2), "a");
    EXPECT_EQ(note.lineCount(), 5);
}

TEST_F(NoteDocumentTest, TakenBytesAreUndoneToThePreviousTextWhichTheNextSaveWrites) {
    const QString path = write("n.bnt", "old note\r\n");
    ASSERT_TRUE(note.load(files, path));
    ASSERT_TRUE(note.takeFileBytes("imported\nline"));
    EXPECT_EQ(note.plainText(), "imported\nline");
    EXPECT_FALSE(note.isModified());
    note.undo();
    EXPECT_EQ(note.plainText(), "old note\n");
    EXPECT_TRUE(note.isModified());
    ASSERT_TRUE(note.save(files, path));
    EXPECT_EQ(read(path), "old note\n");
    // Too large: refused, the text as it was.
    EXPECT_FALSE(note.takeFileBytes(QByteArray(NoteDocument::maxLineBytes + 1, 'x')));
    EXPECT_EQ(note.plainText(), "old note\n");
}

TEST_F(NoteDocumentTest, TwoEditorsGivenOneDocumentShowTheSameTextEachWithItsCaret) {
    EditorControl main;
    EditorControl other;
    main.setFileBytes("shared note");
    other.setNote(main.note());
    other.moveCursor(QTextCursor::End);
    QTest::keyClicks(&other, " typed");
    EXPECT_EQ(main.text(), "shared note typed");
    EXPECT_TRUE(main.isModified());
    EXPECT_EQ(main.textCursor().position(), 0);
    // Undo is the document's: either view takes back what the other typed.
    main.action(EditorControl::Undo);
    EXPECT_EQ(other.text(), "shared note");
    // A load shows in both, each caret back at the start.
    const QString path = write("n.bnt", "loaded");
    ASSERT_TRUE(main.loadFile(files, path));
    EXPECT_EQ(other.text(), "loaded");
    EXPECT_EQ(other.textCursor().position(), 0);
}

} // namespace
} // namespace qb
