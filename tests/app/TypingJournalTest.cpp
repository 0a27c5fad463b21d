#include "themes/TypingJournal.h"
#include "app/MainProgram.h"
#include "platform/storage/Database.h"
#include "platform/storage/RecordJournal.h"
#include "platform/text/NoteDocument.h"
#include "tests/support/ThemeProgramFixture.h"
#include "themes/CurrentTheme.h"
#include "themes/NoteSaving.h"

#include <QDir>
#include <QTextCursor>

namespace qb::test {
namespace {

// What is typed reaches the journal within a sync delay of the key, and a start after a kill
// brings it back into the note file and the table.
class TypingJournalTest : public ThemeProgramFixture {
protected:
    // The user types at the end of the note, the focus staying in the editor.
    void typeInNote(const QString& text) {
        window().Editor->setFocus();
        window().Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(window().Editor, text);
    }
    void typeInAbstract(const QString& text) {
        window().Détails->setFocus();
        window().Détails->moveCursor(QTextCursor::End);
        QTest::keyClicks(window().Détails, text);
    }
    void waitForSync() { clock.advance(TypingJournal::syncDelayMs); }
    // The process dies here: what is on disk now is all the next start finds, whatever the
    // program would still do on its way down.
    void kill() {
        QHash<QString, QByteArray> disk;
        const QDir dir(data.base());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            disk.insert(name, data.read(name));
        }
        program_.reset();
        // A file left as it was keeps its stamp.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
            if (!disk.contains(name)) {
                QFile::remove(data.path(name));
            }
        }
        for (auto it = disk.cbegin(); it != disk.cend(); ++it) {
            if (!data.exists(it.key()) || data.read(it.key()) != it.value()) {
                data.write(it.key(), it.value());
            }
        }
    }
    bool restart() {
        program_ = std::make_unique<MainProgram>(
            Services{clock, dialogs, files, &audio, &waves},
            Paths{QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()});
        return start();
    }
    QVariant stored(const QString& wording) {
        Database reader;
        EXPECT_TRUE(reader.open(data.path("notes.mdb")));
        return reader.value("Select Commentaires from THEMES where Id = ?", {wording})
            .value_or(QVariant("<error>"));
    }
    QString journal() const { return TypingJournal::fileName; }
};

TEST_F(TypingJournalTest, WhatWasTypedBeforeAKillIsBackInTheNoteAndTheTable) {
    enter("Apple");
    typeInNote(" ripe");
    typeInAbstract(", sweet");
    // Nothing is written on the path of a key.
    EXPECT_FALSE(data.exists(journal()));
    waitForSync();
    EXPECT_TRUE(data.exists(journal()));
    typeInNote("!"); // after the last sync: lost with the kill
    kill();
    ASSERT_TRUE(restart());
    EXPECT_EQ(data.read("nt1.bnt"), "apple note ripe");
    EXPECT_EQ(stored("Apple"), "green or red fruit, sweet");
    EXPECT_EQ(barre(), QString(TypingJournal::recovered).arg("Apple"));
    EXPECT_FALSE(data.exists(journal()));
    // The theme shows what was brought back.
    enter("Apple");
    EXPECT_EQ(window().Editor->toPlainText(), "apple note ripe");
    EXPECT_EQ(window().Détails->toPlainText(), "green or red fruit, sweet");
}

TEST_F(TypingJournalTest, ManyChangesOfEveryKindReplayToTheSameText) {
    enter("Banana");
    typeInNote("abc");
    waitForSync();
    // A whole replace, edits in the middle, a deletion, line ends, an undo.
    window().Editor->selectAll();
    QTest::keyClicks(window().Editor, "first line");
    QTest::keyClick(window().Editor, Qt::Key_Return);
    QTest::keyClicks(window().Editor, "second");
    window().Editor->moveCursor(QTextCursor::Start);
    QTest::keyClick(window().Editor, Qt::Key_Delete);
    QTest::keyClicks(window().Editor, "F");
    waitForSync();
    QTest::keyClicks(window().Editor, "xyz");
    window().Editor->note().undo();
    const QString large = QString("many words ").repeated(20000) + "\nend";
    window().Editor->moveCursor(QTextCursor::End);
    window().Editor->insertPlainText(large); // too large for an edit: kept whole
    QTest::keyClicks(window().Editor, " after");
    waitForSync();
    // Keys and their taking back, each synced on its own, as a slow typist's are.
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Y, Qt::Key_Backspace, Qt::Key_Backspace,
                              Qt::Key_Backspace, Qt::Key_Z}) {
        QTest::keyClick(window().Editor, key);
        waitForSync();
    }
    const QByteArray shown = window().Editor->note().fileBytes();
    kill();
    ASSERT_TRUE(restart());
    EXPECT_EQ(data.read("nt2.bnt"), shown);
}

TEST_F(TypingJournalTest, ASavePointEmptiesTheJournalAndACleanEndRemovesIt) {
    enter("Apple");
    typeInNote(" ripe");
    waitForSync();
    const qint64 typed = QFileInfo(data.path(journal())).size();
    EXPECT_GT(typed, 0);
    program().saving().saveOnLeavingEditor();
    EXPECT_EQ(QFileInfo(data.path(journal())).size(), 0);
    // The abstract's typing stays until the abstract is written.
    typeInAbstract(" too");
    typeInNote(" more");
    waitForSync();
    program().saving().saveOnLeavingEditor();
    EXPECT_GT(QFileInfo(data.path(journal())).size(), 0);
    program().saving().saveAbstractOnLeaving();
    EXPECT_EQ(QFileInfo(data.path(journal())).size(), 0);
    typeInNote(" again");
    waitForSync();
    kill();
    ASSERT_TRUE(restart());
    EXPECT_EQ(data.read("nt1.bnt"), "apple note ripe more again");
    EXPECT_EQ(stored("Apple"), "green or red fruit too");
    typeInAbstract("x"); // no theme: nothing typed reaches the journal
    program().quit();
    EXPECT_FALSE(data.exists(journal()));
}

TEST_F(TypingJournalTest, ANoteChangedElsewhereIsLeftAsItIsAndTheTypingKeptBeside) {
    enter("Cherry");
    typeInNote(" pie");
    waitForSync();
    kill();
    data.write("nt3.bnt", "edited by another program");
    ASSERT_TRUE(restart());
    EXPECT_EQ(data.read("nt3.bnt"), "edited by another program");
    EXPECT_EQ(data.read("nt3-recovered.txt"), "cherry note pie");
    EXPECT_EQ(barre(), QString(TypingJournal::keptBeside).arg("Cherry", "nt3-recovered.txt"));
}

// A large note's typing goes onto its file as the journal found it; a file changed since is left
// as it is and the user told.
TEST_F(TypingJournalTest, ALargeNotesTypingIsReplayedOntoItsFileWhenTheFileIsAsItWas) {
    const QByteArray large = QByteArray("a line of a large note\n").repeated(50000);
    ASSERT_GE(large.size(), TypingJournal::stampedFrom);
    for (const bool changedElsewhere : {false, true}) {
        SCOPED_TRACE(changedElsewhere);
        data.write("nt2.bnt", large);
        enter("Banana");
        window().Editor->moveCursor(QTextCursor::Start);
        // A change taken back by undo leaves the note as its file is.
        QTest::keyClicks(window().Editor, "x");
        window().Editor->note().undo();
        ASSERT_FALSE(window().Editor->note().isModified());
        QTest::keyClicks(window().Editor, "top ");
        waitForSync();
        // The journal holds the changes, not the note.
        EXPECT_LT(QFileInfo(data.path(journal())).size(), 1000);
        const QByteArray shown = window().Editor->note().fileBytes();
        kill();
        if (changedElsewhere) {
            data.write("nt2.bnt", "edited by another program");
        }
        ASSERT_TRUE(restart());
        if (changedElsewhere) {
            EXPECT_EQ(data.read("nt2.bnt"), "edited by another program");
            EXPECT_EQ(barre(), QString(TypingJournal::notRecovered).arg("Banana"));
        } else {
            EXPECT_EQ(data.read("nt2.bnt"), shown);
            EXPECT_EQ(barre(), QString(TypingJournal::recovered).arg("Banana"));
        }
    }
}

// A write of the journal that fails part way: the journal starts again with the whole note at the
// next change, and nothing typed is lost.
TEST_F(TypingJournalTest, AFailedWriteOfTheJournalIsMadeGoodAtTheNextChange) {
    for (const qsizetype lines : {qsizetype(10), TypingJournal::stampedFrom / 10}) {
        SCOPED_TRACE(lines);
        const QByteArray note = QByteArray("a line...\n").repeated(lines);
        data.write("nt2.bnt", note);
        enter("Banana");
        window().Editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(window().Editor, "one");
        waitForSync();
        QTest::keyClicks(window().Editor, " two");
        sys.failFirst(FailingSysCalls::Call::Write);
        waitForSync();
        ASSERT_EQ(sys.failed(), FailingSysCalls::Call::Write);
        EXPECT_FALSE(program().journal().upToDate());
        EXPECT_EQ(barre(), QString(TypingJournal::notKept).arg(data.path(journal())));
        QTest::keyClicks(window().Editor, " three");
        waitForSync();
        EXPECT_TRUE(program().journal().upToDate());
        kill();
        ASSERT_TRUE(restart());
        EXPECT_EQ(data.read("nt2.bnt"), note + "one two three");
    }
}

TEST_F(TypingJournalTest, ATornOrDamagedLastRecordIsDroppedAndTheRestStands) {
    enter("Apple");
    typeInNote(" one");
    waitForSync();
    const qint64 first = QFileInfo(data.path(journal())).size();
    window().Editor->insertPlainText(" two"); // one change, one record
    waitForSync();
    kill();
    const QByteArray whole = data.read(journal());
    for (const qint64 cut : {qint64(1), (whole.size() - first) / 2, whole.size() - first - 1}) {
        SCOPED_TRACE(cut);
        data.write("nt1.bnt", "apple note");
        data.write(journal(), whole.left(whole.size() - cut));
        ASSERT_TRUE(restart());
        EXPECT_EQ(data.read("nt1.bnt"), "apple note one");
    }
    QByteArray damaged = whole;
    damaged[damaged.size() - 2] = char(damaged[damaged.size() - 2] ^ 0x20);
    data.write("nt1.bnt", "apple note");
    data.write(journal(), damaged);
    ASSERT_TRUE(restart());
    EXPECT_EQ(data.read("nt1.bnt"), "apple note one");
}

} // namespace
} // namespace qb::test
