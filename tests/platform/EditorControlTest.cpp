/*
 * Drives the note editor with keys, mouse, clipboard and window sizes, and checks what it shows
 * and what reaches the disk. The widget is a view of the NoteDocument given by note(): loading,
 * saving, size limits and the modified flag are asked of that document, while selection,
 * scrolling, wrapping and colours are asked of the widget. Files live in the fixture's temporary
 * directory, where two small guard classes make real saves fail. Some tests use a note large
 * enough for one paragraph of the Qt document to hold several lines, and there line numbers and
 * paragraphs no longer agree.
 */
#include "platform/widgets/EditorControl.h"
#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "tests/support/NoteFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qb {
namespace {

class EditorControlTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) const {
        return notes.write(name, bytes);
    }
    static QByteArray read(const QString& path) { return test::NoteFiles::read(path); }
    // The first setPosition() moves anchor and caret together, the second the caret alone. Equal
    // positions therefore leave no selection, which is what caretAt() relies on.
    void select(int from, int to) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }
    void caretAt(int position) { select(position, position); }
    // The file's content in place of the selection, as an import puts it into the note.
    bool insertFile(const QString& path) {
        const std::optional<QByteArray> bytes = files.read(path);
        const QTextCursor caret = editor.textCursor();
        // An unreadable file stops here, before the note is touched; insertBytes() can still
        // refuse bytes that were read. With no selection both ends are the caret, so nothing is
        // replaced.
        return bytes &&
               editor.note().insertBytes(caret.selectionStart(), caret.selectionEnd(), *bytes);
    }
    // Numbered lines "line 1" on, as many as make a note held with lines grouped, loaded into
    // the editor shown: false unless it shows them so.
    bool showLargeNote(QByteArray& bytes, int& lines) {
        bytes.clear();
        lines = 0;
        // Stops at the first whole line that takes the text past groupedFrom. The newline at the
        // end leaves one more, empty line, so the editor counts lines + 1.
        while (bytes.size() <= NoteDocument::groupedFrom) {
            bytes += "line " + QByteArray::number(++lines) + "\n";
        }
        editor.resize(400, 300);
        editor.show();
        return editor.note().load(files, write("big.bnt", bytes)) && editor.note().linesGrouped();
    }

    QTemporaryDir dir;
    // Each of these is built on one declared before it, notes on dir and files on sys, so the
    // order has to stay.
    test::NoteFiles notes{dir};
    SysCalls sys;
    Files files{sys};
    EditorControl editor;
};

TEST_F(EditorControlTest, LoadTakesTheWholeUtf8FileWithTheModifiedFlagClear) {
    editor.setPlainText("previous note");
    ASSERT_TRUE(editor.note().load(files, write("n.bnt", "Été à la mer\n\tçà\n")));
    EXPECT_EQ(editor.toPlainText(), QString("Été à la mer\n\tçà\n"));
    EXPECT_FALSE(editor.note().isModified());
    EXPECT_EQ(editor.lineCount(), 3);
}

TEST_F(EditorControlTest, BytesThatAreNotUtf8AreReadAsWindows1252) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    // In UTF-8 the byte E9 must be followed by two continuation bytes. The space after it here
    // makes the file invalid as a whole, so all its bytes are read as Windows-1252.
    const Case cases[] = {
        {"caf\xE9 \x80 \x8C\x9C \x92\x93\x94 \x96\x97 \x85 \x99\x9F",
         QString::fromUtf8("café € Œœ ’“” –— … ™Ÿ")},
        // The codes Windows-1252 leaves unassigned, and a no-break space that must stay one.
        {"\x81\x8D\x8F\x90\x9D\xA0!", QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u00A0!")},
        // A file cut in the middle of a UTF-8 sequence is not UTF-8 either.
        {"abc\xC3", QString::fromUtf8("abcÃ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        ASSERT_TRUE(editor.note().load(files, write("old.bnt", c.bytes)));
        // toRawText() is used because toPlainText() turns a no-break space into a plain one, which
        // would hide the difference the second case is about.
        EXPECT_EQ(editor.document()->toRawText(), c.text);
    }
}

TEST_F(EditorControlTest, SaveWritesUtf8WithTheLineEndsTheFileWasLoadedWith) {
    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        SCOPED_TRACE(end.toHex().toStdString());
        // The lone E9 makes this a Windows-1252 file, so saving changes its encoding, E9 to C3 A9
        // and A0 to C2 A0, while its line ends must stay.
        const QString path = write("n.bnt", "caf\xE9\xA0" + end + "two" + end);
        // A character outside the basic plane is two UTF-16 units in the text.
        const QString memo = QString::fromUtf8("\xF0\x9F\x93\x9D");
        ASSERT_TRUE(editor.note().load(files, path));
        // Two line ends make three lines, the last one empty; a \r\n counted as two ends would
        // make five.
        EXPECT_EQ(editor.lineCount(), 3);
        editor.moveCursor(QTextCursor::End);
        // The text put in uses \n whatever the file has; saving must write it as the file's own
        // line end.
        editor.insertPlainText("three" + memo + "\nfour");
        ASSERT_TRUE(editor.note().save(files, path));
        EXPECT_EQ(read(path), "caf\xC3\xA9\xC2\xA0" + end + "two" + end + "three\xF0\x9F\x93\x9D" +
                                  end + "four");
    }
}

TEST_F(EditorControlTest, LoadOfAFileThatCannotBeReadFailsAndLeavesTheTextEmpty) {
    // The second path exists but is a directory, so it fails on reading and not for being absent.
    for (const QString& path : {dir.filePath("missing.bnt"), dir.path()}) {
        editor.setPlainText("previous note");
        EXPECT_FALSE(editor.note().load(files, path));
        // A failed load does not bring the previous note back: the text is empty and unmodified.
        EXPECT_EQ(editor.toPlainText(), "");
        EXPECT_FALSE(editor.note().isModified());
    }
}

TEST_F(EditorControlTest, ANoteTooLargeToShowIsRefusedAndNeverWrittenOver) {
    // A single line one byte over the limit for lines is enough to have the note refused.
    const QByteArray longLine(NoteDocument::maxLineBytes + 1, 'x');
    const QString path = write("big.bnt", longLine);
    editor.setPlainText("previous note");
    EXPECT_FALSE(editor.note().load(files, path));
    EXPECT_TRUE(editor.note().tooLarge());
    EXPECT_TRUE(editor.isReadOnly());
    EXPECT_EQ(editor.toPlainText(), "");
    // The editor is empty now, so a save that went through would replace the user's file with
    // nothing.
    EXPECT_FALSE(editor.note().save(files, path));
    EXPECT_EQ(QFileInfo(path).size(), longLine.size());
    EXPECT_FALSE(insertFile(path));
    // The refusal does not outlast the note: a load that succeeds makes the editor writable again.
    ASSERT_TRUE(editor.note().load(files, write("n.bnt", "small")));
    EXPECT_FALSE(editor.note().tooLarge());
    EXPECT_FALSE(editor.isReadOnly());
}

// Typing takes a note past the size a file from elsewhere may have; what the program wrote opens
// again all the same, and only a file coming in is held to that size.
TEST_F(EditorControlTest, ANoteWrittenPastTheLimitOfAFileComingInOpensAgain) {
    // Lines of 80 bytes, newline included, as many as fit, then as many z as are missing, give
    // exactly the limit. With a limit of 1,000 that would be 12 lines, 960 bytes, and 40 z.
    const QByteArray atTheLimit = QByteArray(79, 'y')
                                      .append('\n')
                                      .repeated(NoteDocument::maxFileBytes / 80)
                                      .append(QByteArray(NoteDocument::maxFileBytes % 80, 'z'));
    ASSERT_EQ(atTheLimit.size(), NoteDocument::maxFileBytes);
    const QString path = write("full.bnt", atTheLimit);
    ASSERT_TRUE(editor.note().load(files, path));
    editor.moveCursor(QTextCursor::End);
    // One ASCII key adds one byte, the smallest step past the limit.
    QTest::keyClick(&editor, Qt::Key_Exclam);
    ASSERT_TRUE(editor.note().save(files, path));
    EXPECT_EQ(QFileInfo(path).size(), NoteDocument::maxFileBytes + 1);
    editor.note().clear();
    ASSERT_TRUE(editor.note().load(files, path));
    EXPECT_FALSE(editor.note().tooLarge());
    EXPECT_FALSE(editor.isReadOnly());
    EXPECT_EQ(editor.note().size(), NoteDocument::maxFileBytes + 1);
    // The last line is the run of z with the typed mark after it. This needs maxFileBytes not to
    // be a multiple of 80, or there would be no z to find.
    EXPECT_EQ(editor.note().line(editor.note().lineCount()).right(2), "z!");
    editor.note().clear();
    // The very file that has just opened as a note is still refused as an import, even into an
    // empty note.
    EXPECT_FALSE(insertFile(path));
}

TEST_F(EditorControlTest, InsertPutsTheFileAtTheCaretAndMarksTheTextModified) {
    editor.setPlainText("ab");
    // Cleared first, so that the flag checked below can come only from the insertion.
    editor.note().setModified(false);
    caretAt(1);
    ASSERT_TRUE(insertFile(write("part.txt", "X\xE9\r\nZ")));
    // The inserted bytes are decoded as a loaded file's are: E9 becomes é, and \r\n becomes a
    // single line end.
    EXPECT_EQ(editor.toPlainText(), QString::fromUtf8("Xé\nZ").prepend('a').append('b'));
    EXPECT_TRUE(editor.note().isModified());

    EXPECT_FALSE(insertFile(dir.filePath("missing.txt")));
    // A failed import leaves the text as it was, still two lines.
    EXPECT_EQ(editor.lineCount(), 2);
}

TEST_F(EditorControlTest, SaveReplacesTheFileAndClearsTheModifiedFlag) {
    // Longer than the text to be saved, so that writing over it without cutting the file would
    // leave a tail of the old note.
    const QString path = write("n.bnt", "a much longer earlier note");
    editor.insertPlainText("new\nnote");
    ASSERT_TRUE(editor.note().isModified());
    ASSERT_TRUE(editor.note().save(files, path));
    EXPECT_EQ(read(path), "new\nnote");
    EXPECT_FALSE(editor.note().isModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"n.bnt"});
}

TEST_F(EditorControlTest, SaveIntoAMissingDirectoryFailsAndKeepsTheTextModified) {
    editor.insertPlainText("note");
    EXPECT_FALSE(editor.note().save(files, dir.filePath("gone/n.bnt")));
    EXPECT_TRUE(editor.note().isModified());
    // A save does not create the directory it lacks.
    EXPECT_FALSE(QDir(dir.filePath("gone")).exists());
}

// Makes a directory refuse new files while it lives. Permission bits do not stop root, so the
// immutable attribute is set too where the file system and the user's rights allow it.
class UnwritableDirectory {
public:
    explicit UnwritableDirectory(const QString& path) : path_(QFile::encodeName(path)) {
        ::chmod(path_.constData(), 0555);
        setImmutable(true);
    }
    // The immutable attribute has to go first, because the mode of an immutable directory cannot
    // be changed. With both undone the temporary directory can be emptied and removed.
    ~UnwritableDirectory() {
        setImmutable(false);
        ::chmod(path_.constData(), 0755);
    }
    // Finds out by creating a file, since the mode and the attribute may each have had no effect
    // for this user or file system. The probe is removed again if it could be made.
    bool refusesNewFiles() const {
        QFile probe(QString::fromLocal8Bit(path_) + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            return false;
        }
        return true;
    }

private:
    // Failures are passed over here, as the attribute is only an addition to the mode;
    // refusesNewFiles() tells the outcome.
    void setImmutable(bool on) {
        const int fd = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The present flags are read first, so that just the immutable bit changes and the
        // directory keeps the others.
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }

    QByteArray path_;
};

TEST_F(EditorControlTest, SaveIntoADirectoryThatRefusesNewFilesLeavesTheOldFileIntact) {
    const QString path = write("n.bnt", "old note");
    editor.insertPlainText("new note");
    const UnwritableDirectory locked(dir.path());
    // A user whom neither the mode nor the attribute stops would save successfully, and the checks
    // below would fail for no fault of the editor.
    if (!locked.refusesNewFiles()) {
        GTEST_SKIP() << "this user can write into any directory";
    }
    // The mode of the old file itself was not changed, so a save that fell back to writing over it
    // in place would succeed here. It must fail instead and leave the old note whole.
    EXPECT_FALSE(editor.note().save(files, path));
    EXPECT_EQ(read(path), "old note");
    EXPECT_TRUE(editor.note().isModified());
}

// Lets no file of this process grow past a size while it lives, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default; with the
        // signal ignored, the write fails with an error instead. The signal is set before the
        // limit and restored after it, so the limit is never in force with the old handler.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(EditorControlTest, ASaveCutShortLeavesTheOldFileIntactAndNoTemporaryFile) {
    const QString path = write("n.bnt", "old note");
    editor.setPlainText(QString(64 * 1024, u'x'));
    // Kept and checked after the block, because the limit holds for the whole process, including
    // any file the test report is written to.
    bool saved = true;
    {
        // The text is 65,536 bytes and the limit 4,096, so the write starts and then fails part of
        // the way.
        const FileSizeLimit full(4096);
        saved = editor.note().save(files, path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(read(path), "old note");
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"n.bnt"});
}

TEST_F(EditorControlTest, TheModifiedFlagFollowsTypingAndIsClearedByClear) {
    ASSERT_TRUE(editor.note().load(files, write("n.bnt", "note")));
    QTest::keyClicks(&editor, "more");
    EXPECT_TRUE(editor.note().isModified());
    editor.note().clear();
    EXPECT_EQ(editor.toPlainText(), "");
    EXPECT_FALSE(editor.note().isModified());
    // The flag can also be raised by hand, with no edit and on an empty note.
    editor.note().setModified(true);
    EXPECT_TRUE(editor.note().isModified());
}

TEST_F(EditorControlTest, CopyCutPasteAndDeleteGoThroughTheSystemClipboard) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    editor.setPlainText("one two\nthree");

    // The line end counts as one position: 4 to 11 takes "two", the line end and "thr".
    select(4, 11);
    editor.copySelection();
    // Qt's cursor gives a line end in a selection as U+2029; the clipboard must get a plain \n.
    EXPECT_EQ(clipboard->text(), "two\nthr");
    EXPECT_EQ(editor.toPlainText(), "one two\nthree");

    select(0, 4);
    editor.cutSelection();
    EXPECT_EQ(clipboard->text(), "one ");
    EXPECT_EQ(editor.toPlainText(), "two\nthree");

    editor.moveCursor(QTextCursor::End);
    editor.pasteText();
    EXPECT_EQ(editor.toPlainText(), "two\nthreeone ");

    select(0, 4);
    editor.deleteSelection();
    EXPECT_EQ(editor.toPlainText(), "threeone ");
    // Unlike a cut, a deletion leaves the clipboard with what the cut above put there.
    EXPECT_EQ(clipboard->text(), "one ");
}

// What a search sees of the view and does to it: where the selection ends, the caret when
// nothing is selected, and a range selected and brought into view.
TEST_F(EditorControlTest, AsTheSelectionOfItsDocumentItTellsWhereItEndsAndSelects) {
    // A view this low cannot show all 41 lines, so the last one starts out of sight.
    editor.resize(200, 60);
    editor.show();
    editor.setPlainText(QString("line\n").repeated(40) + "last words");
    caretAt(7);
    EXPECT_EQ(editor.selectionEnd(), 7);
    TextSelection& selection = editor;
    const qsizetype end = editor.note().size();
    selection.select(end - 5, end);
    EXPECT_EQ(editor.selectedText(), "words");
    EXPECT_EQ(editor.selectionEnd(), end);
    // The scroll bar has left the top, so selecting also brought the range into view.
    EXPECT_GT(editor.verticalScrollBar()->value(), 0);
}

// A search's selection, near or far from the view and the caret, is shown as Qt's own view of the
// same document shows it: the same text at the top, the caret at the same place on the screen, the
// same horizontal scroll and the same pixels, nothing of the selection before left painted.
TEST_F(EditorControlTest, ASelectionIsShownAsAPlainViewOfTheSameDocumentShowsIt) {
    const QByteArray line =
        "the note keeps its lines as they were typed, with a date and a caf\xc3\xa9\n";
    // The division rounds down, so one repetition more takes the text past groupedFrom.
    QByteArray large = line.repeated(int(NoteDocument::groupedFrom / line.size()) + 1);
    // The last line with words is far wider than the view, so without wrapping its end is reached
    // only by scrolling sideways.
    large += QByteArray("a long last line ").repeated(30) + "with the word quillwort at its end\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        bool wrap;
        // The selection a user leaves, from anchor to caret; -1 for the end of the text.
        int anchor;
        int caret;
        // The view scrolled to the top afterwards, away from the caret.
        bool scrolledAway;
        // The range selected, counted back from the end when negative.
        int from;
        int to;
    };
    const QByteArray small = QByteArray("line\n").repeated(200);
    const Case cases[] = {
        {"far below, wrapped", large, true, 0, 0, false, -14, -4},
        {"far below, a long line unwrapped", large, false, 0, 0, false, -14, -4},
        {"far above", large, true, -1, -1, false, 4, 9},
        {"far below, the caret near it", large, true, -20, -20, true, -14, -4},
        {"far below, from a selection", large, true, 5, 40, false, -14, -4},
        {"just below the view", small, true, 0, 0, false, 200, 204},
        {"on the screen, from a selection", small, true, 5, 40, false, 50, 54},
        {"far below in a short note", small, true, 5, 40, false, -9, -5},
    };
    QPlainTextEdit plain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.note().setFileBytes(c.bytes);
        editor.setWordWrap(c.wrap);
        // Both views share one document, so a difference between them can come only from the view.
        // The document is the editor's; plain is a local and is gone before the fixture destroys
        // the editor.
        plain.setDocument(&editor.note().textDocument());
        plain.setLineWrapMode(editor.lineWrapMode());
        plain.setPalette(editor.palette());
        plain.setFont(editor.font());
        for (QPlainTextEdit* view : {static_cast<QPlainTextEdit*>(&editor), &plain}) {
            view->resize(400, 300);
            view->show();
            // Here -1 is the end of the text, size - 1 + 1, so -20 is 19 characters before it. The
            // from and to below are counted without the extra 1.
            const auto at = [&](int p) { return p < 0 ? int(editor.note().size()) + p + 1 : p; };
            QTextCursor caret(view->document());
            caret.setPosition(at(c.anchor));
            caret.setPosition(at(c.caret), QTextCursor::KeepAnchor);
            view->setTextCursor(caret);
            view->ensureCursorVisible();
            if (c.scrolledAway) {
                view->verticalScrollBar()->setValue(0);
            }
        }
        // Lets both views finish layout and painting, so that they start from the same settled
        // picture before the selection changes.
        QCoreApplication::processEvents();
        const int size = int(editor.note().size());
        const int from = c.from < 0 ? size + c.from : c.from;
        const int to = c.to < 0 ? size + c.to : c.to;
        TextSelection& selection = editor;
        selection.select(from, to);
        // The plain view gets the same range by Qt's own means, a new cursor and
        // ensureCursorVisible(), which gives the picture to compare with.
        QTextCursor found(plain.document());
        found.setPosition(from);
        found.setPosition(to, QTextCursor::KeepAnchor);
        plain.setTextCursor(found);
        plain.ensureCursorVisible();
        QCoreApplication::processEvents();
        EXPECT_EQ(editor.textCursor().selectionStart(), from);
        EXPECT_EQ(editor.textCursor().selectionEnd(), to);
        // The position at the viewport's top left corner tells whether both views are scrolled to
        // the same text.
        EXPECT_EQ(editor.cursorForPosition(QPoint(0, 0)).position(),
                  plain.cursorForPosition(QPoint(0, 0)).position());
        EXPECT_EQ(editor.cursorRect(), plain.cursorRect());
        EXPECT_EQ(editor.horizontalScrollBar()->value(), plain.horizontalScrollBar()->value());
        // What is on the screen, as the window last painted it.
        const auto shown = [](QPlainTextEdit& view) {
            // Leaves out frame and scroll bars. The picture is taken from the screen because
            // grab() would paint the view afresh and so hide remains of the earlier selection.
            const QRect area(view.viewport()->mapTo(&view, QPoint(0, 0)), view.viewport()->size());
            return view.screen()->grabWindow(view.winId()).toImage().copy(area);
        };
        EXPECT_TRUE(shown(editor) == shown(plain));
    }
}

TEST_F(EditorControlTest, UndoAndRedoStepThroughTheEdits) {
    editor.setPlainText("note");
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(" plus");
    // The insertion is one step, so a single undo takes back the whole of " plus".
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), "note");
    editor.redo();
    EXPECT_EQ(editor.toPlainText(), "note plus");
}

// Records the keys that reach it, that is, the keys its child let through.
class KeyWitness : public QWidget {
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

TEST_F(EditorControlTest, FunctionKeysAreReportedAndStillPassedOn) {
    KeyWitness parent;
    // The parent owns the editor and is also where Qt sends a key event that the editor ignores.
    auto* child = new EditorControl(&parent);
    QList<std::pair<int, Qt::KeyboardModifiers>> reported;
    QObject::connect(child, &EditorControl::functionKeyDown,
                     [&](int key, Qt::KeyboardModifiers mods) {
                         reported.append({key, mods});
                     });
    QTest::keyClick(child, Qt::Key_F1);
    QTest::keyClick(child, Qt::Key_F12, Qt::ShiftModifier);
    QTest::keyClick(child, Qt::Key_A);
    EXPECT_EQ(reported, (QList<std::pair<int, Qt::KeyboardModifiers>>{
                            {Qt::Key_F1, Qt::NoModifier}, {Qt::Key_F12, Qt::ShiftModifier}}));
    // QTest presses Shift as a key of its own before F12. The editor passes it on without
    // reporting it as a function key, while the A is used up as typing and does not reach the
    // parent.
    EXPECT_EQ(parent.keys, QList<int>({Qt::Key_F1, Qt::Key_Shift, Qt::Key_F12}));
    EXPECT_EQ(child->toPlainText(), "a");
}

TEST_F(EditorControlTest, ShiftEnterStartsANewLineLikeEnter) {
    QTest::keyClicks(&editor, "ab");
    // In a plain QPlainTextEdit, Shift+Enter puts a line separator, U+2028, into the same
    // paragraph. Here it must give a real line, both in the count and as \n in the file.
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&editor, "c");
    EXPECT_EQ(editor.lineCount(), 2);
    ASSERT_TRUE(editor.note().save(files, dir.filePath("n.bnt")));
    EXPECT_EQ(read(dir.filePath("n.bnt")), "ab\nc");
}

TEST_F(EditorControlTest, LosingTheFocusIsReported) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* note = new EditorControl;
    auto* other = new QLineEdit;
    layout->addWidget(note);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // A widget gets the keyboard focus only in the active window, so without this wait hasFocus()
    // could still be false below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    note->setFocus();
    ASSERT_TRUE(note->hasFocus());
    QSignalSpy lost(note, &EditorControl::lostFocus);
    other->setFocus();
    EXPECT_EQ(lost.count(), 1);
}

TEST_F(EditorControlTest, LineCountChangesAreReportedOnlyWhenTheNumberOfLinesChanges) {
    editor.setPlainText("one");
    QSignalSpy changed(&editor, &EditorControl::lineCountChanged);
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, "two");
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
    // Going from two lines to four is told once: neither the emptying of the old text nor the
    // single lines loaded may give a signal of their own.
    ASSERT_TRUE(editor.note().load(files, write("n.bnt", "1\n2\n3\n4")));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(editor.lineCount(), 4);
}

TEST_F(EditorControlTest, ALargeNoteIsReadAndCopiedLineByLine) {
    QByteArray bytes;
    int lines = 0;
    ASSERT_TRUE(showLargeNote(bytes, lines));
    EXPECT_EQ(editor.lineCount(), lines + 1);
    for (const int n : {1, 64, 65, lines}) {
        editor.setCurrentLine(n);
        EXPECT_EQ(editor.currentLineText(), "line " + QString::number(n));
    }
    // Lines joined or split are told, within a paragraph of the document as across two.
    QSignalSpy told(&editor, &EditorControl::lineCountChanged);
    editor.setCurrentLine(5);
    // setCurrentLine() leaves the caret at the start of the line, so Backspace joins it to the
    // line before.
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.lineCount(), lines);
    EXPECT_EQ(editor.currentLineText(), "line 4line 5");
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(editor.lineCount(), lines + 1);
    editor.setCurrentLine(65);
    QTest::keyClick(&editor, Qt::Key_Backspace);
    EXPECT_EQ(editor.lineCount(), lines);
    EXPECT_EQ(told.count(), 3);
    editor.undo();
    editor.undo();
    editor.undo();
    EXPECT_EQ(editor.lineCount(), lines + 1);
    // After three undos the note must give back its bytes exactly, not just the same number of
    // lines.
    EXPECT_EQ(editor.note().fileBytes(), bytes);
    // Lines 63 to 66 straddle two paragraphs of the document.
    editor.setCurrentLine(63);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(int(editor.note().lineStart(67)), QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    EXPECT_EQ(editor.selectedText(), "line 63\nline 64\nline 65\nline 66\n");
    // A triple click selects the line, not the lines the document holds in one paragraph.
    editor.setCurrentLine(3);
    // The view takes its place for the line once the events of showing it are handled.
    QCoreApplication::processEvents();
    // A little to the right of the caret, so that the click falls on the line's text and not on
    // its edge.
    const QPoint onLine3 = editor.cursorRect().center() + QPoint(4, 0);
    QTest::mouseDClick(editor.viewport(), Qt::LeftButton, {}, onLine3);
    // Qt takes a click soon after a double click, at the same place, as a triple click.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, onLine3);
    EXPECT_EQ(editor.selectedText(), "line 3\n");
}

TEST_F(EditorControlTest, AParagraphOfALargeNoteTypedInAndLeftShowsAsOneNeverTypedIn) {
    QByteArray bytes;
    int lines = 0;
    ASSERT_TRUE(showLargeNote(bytes, lines));
    // Two keys in one paragraph of the document, then typing in another, far from it.
    const auto typeAtEndOf = [this](int line, const QString& text) {
        editor.setCurrentLine(line);
        editor.moveCursor(QTextCursor::EndOfLine);
        QTest::keyClicks(&editor, text);
        // Lets the view lay out and paint after each piece of typing, as it would between a user's
        // keystrokes.
        QCoreApplication::processEvents();
    };
    typeAtEndOf(5, "ab");
    typeAtEndOf(6, "c");
    typeAtEndOf(lines / 2, "d");
    typeAtEndOf(6, "e");
    EditorControl fresh;
    fresh.resize(400, 300);
    fresh.show();
    // The second editor gets the finished text in one go, so none of its paragraphs has ever been
    // typed in. It has the same size, so that both wrap alike.
    fresh.note().setFileBytes(editor.note().fileBytes());
    // A larger font shapes every paragraph anew, the one last typed in too.
    QFont larger = editor.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    editor.setFont(larger);
    fresh.setFont(larger);
    QCoreApplication::processEvents();
    // Each paragraph laid out as in a view that never typed: its lines where they were, the
    // caret as far along each.
    const auto shown = [](EditorControl& view, int line) {
        const qsizetype at = view.note().lineStart(line);
        // The paragraph found may hold several lines of the note, so what is compared is the
        // layout of the whole paragraph around the line asked for.
        const QTextBlock block = view.document()->findBlock(int(at));
        const QRectF box = view.document()->documentLayout()->blockBoundingRect(block);
        QList<QRectF> placed{box};
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine shownLine = layout.lineAt(i);
            // Where the caret stands after the last character tells how wide the line was shaped,
            // so text shaped with an old font shows up here.
            const qreal caret = shownLine.cursorToX(shownLine.textStart() + shownLine.textLength());
            placed << QRectF(shownLine.x(), shownLine.y(), caret, shownLine.height());
        }
        return placed;
    };
    for (const int line : {5, 6, 7, lines / 2}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(shown(editor, line), shown(fresh, line));
    }
}

TEST_F(EditorControlTest, TheTextCanBeReadLineByLineWhateverTheWrap) {
    // 300 characters, which take many rows in a view 200 pixels wide but must count as one line.
    // Its trailing space has to survive the reading too.
    const QString longLine = QString("word ").repeated(60);
    editor.setPlainText("first\n" + longLine + "\n\nlast");
    editor.resize(200, 200);
    editor.show();
    editor.setWordWrap(true);
    QStringList lines;
    for (int n = 1; n <= editor.lineCount(); ++n) {
        editor.setCurrentLine(n);
        lines << editor.currentLineText();
    }
    EXPECT_EQ(lines, QStringList({"first", longLine, "", "last"}));
    // A number past the end goes to the last line; the text has four.
    editor.setCurrentLine(99);
    EXPECT_EQ(editor.currentLineText(), "last");
}

TEST_F(EditorControlTest, LinesPerWindowFollowTheWindowsHeight) {
    editor.setFontSize(12);
    editor.show();
    editor.resize(300, 200);
    const int small = editor.linesPerWindow();
    editor.resize(300, 400);
    const int large = editor.linesPerWindow();
    EXPECT_GT(small, 1);
    EXPECT_GE(large, 2 * small);
    // The fixed margins are taken off once and not twice, and part lines are dropped, so twice the
    // height can give a little more than twice the lines. With 20-pixel lines and 10 pixels of
    // margin it would be 9 and 19.
    EXPECT_LE(large, 2 * small + 2);
}

TEST_F(EditorControlTest, ScrollBarsAreVerticalOnlyOrBoth) {
    editor.resize(200, 200);
    editor.show();
    // The editor is empty, so no bar is needed for scrolling: what shows is the setting alone.
    editor.setScrollBarsVerticalOnly(true);
    EXPECT_TRUE(editor.verticalScrollBar()->isVisible());
    EXPECT_FALSE(editor.horizontalScrollBar()->isVisible());
    editor.setScrollBarsVerticalOnly(false);
    EXPECT_TRUE(editor.verticalScrollBar()->isVisible());
    EXPECT_TRUE(editor.horizontalScrollBar()->isVisible());
}

TEST_F(EditorControlTest, WithoutWordWrapALongLineRunsPastTheWindow) {
    editor.setScrollBarsVerticalOnly(false);
    editor.setPlainText(QString("word ").repeated(60));
    editor.resize(200, 200);
    editor.show();
    EXPECT_TRUE(editor.wordWrap());
    // The horizontal bar is allowed, but wrapped text leaves it nothing to scroll.
    EXPECT_EQ(editor.horizontalScrollBar()->maximum(), 0);
    editor.setWordWrap(false);
    EXPECT_GT(editor.horizontalScrollBar()->maximum(), 0);
    editor.setWordWrap(true);
    EXPECT_EQ(editor.horizontalScrollBar()->maximum(), 0);
}

TEST_F(EditorControlTest, WrapBreaksTheLinesAtTheWindowsWidthInOneUndoStep) {
    const QString paragraph =
        "the quick brown fox jumps over the lazy dog and keeps running far away";
    editor.setPlainText("short\n" + paragraph);
    editor.resize(160, 300);
    editor.show();
    editor.wrapLines();
    const QStringList lines = editor.toPlainText().split('\n');
    EXPECT_GT(lines.size(), 3);
    EXPECT_EQ(lines.first(), "short");
    // Joining with single spaces must give the paragraph back, so each break took the place of one
    // space and no word was cut or lost.
    EXPECT_EQ(lines.mid(1).join(' '), paragraph);
    const QFontMetricsF metrics(editor.font());
    for (const QString& line : lines) {
        // Measured in the editor's own font, no line may be wider than the visible area it was
        // broken for.
        EXPECT_LE(metrics.horizontalAdvance(line), editor.viewport()->width())
            << line.toStdString();
    }
    // One undo has to remove all the breaks together, however many there were.
    editor.undo();
    EXPECT_EQ(editor.toPlainText(), "short\n" + paragraph);
}

TEST_F(EditorControlTest, ADisabledEditorShowsItsTextAsBeforeButTakesNoTyping) {
    editor.setForeColor(QColor(200, 30, 30));
    editor.setBackColor(QColor(10, 90, 10));
    editor.setFontSize(20);
    editor.setPlainText("Note");
    editor.resize(200, 100);
    editor.show();
    // Taken before disabling, to compare pixel by pixel: Qt normally draws a disabled widget in
    // the greyed colours of its palette.
    const QImage enabled = editor.viewport()->grab().toImage();
    editor.setEnabled(false);
    const QImage disabled = editor.viewport()->grab().toImage();
    EXPECT_EQ(disabled, enabled);
    // The corner lies clear of the short text, so this pixel is pure background. It rules out that
    // both pictures agree merely because neither has the colour that was set.
    EXPECT_EQ(disabled.pixelColor(disabled.width() - 5, disabled.height() - 5), QColor(10, 90, 10));
    QTest::keyClicks(&editor, "typed");
    EXPECT_EQ(editor.toPlainText(), "Note");
}

} // namespace
} // namespace qb
