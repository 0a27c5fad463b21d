#include "platform/text/NoteDocument.h"
#include "tests/themes/ThemeFixture.h"
#include "themes/NoteSaving.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeSelection.h"
#include "themes/TypingJournal.h"

#include <cerrno>
#include <cstring>
#include <functional>

namespace qb::test {
namespace {

using Call = FailingSysCalls::Call;

// The main window's writes of the note and of the list file, failing as a disk error or a full
// disk would: the user is told, the file on disk keeps its old content and no temporary file of
// the write is left beside it. Every step of the write itself is failed by FilesTest.
class ThemeFileFailure : public ThemeFixture {
protected:
    void expectNothingLeftBehind() {
        EXPECT_EQ(Files::leftoverTemporaries(files.names(data.base())), QStringList());
        EXPECT_FALSE(data.exists("themes.old"));
    }
};

TEST_F(ThemeFileFailure, ANoteLeftOrAutosavedIsKeptInTheEditorAndTheFileAsItWas) {
    struct Save {
        const char* name;
        std::function<void()> run;
        const char* savedMessage;
    };
    const Save saves[] = {
        {"leaving the editor", [this] { leave(rig.Editor); }, NoteSaving::noteSaved},
        {"autosave",
         [this] { clock.advance(qint64(NoteSaving::tickMs) * NoteSaving::autosavePeriodMinutes); },
         NoteSaving::autosaved},
    };
    enter("Apple");
    EditorControl& e = *rig.Editor;
    for (const Save& save : saves) {
        for (const int error : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(save.name) + ": " + std::strerror(error));
            const QByteArray before = data.read("nt1.bnt");
            e.setFocus();
            e.appendPlainText(std::strerror(error));
            const QString typed = e.toPlainText();
            // The typing reaches the journal first; the failing write is the save's.
            clock.advance(TypingJournal::syncDelayMs);
            sys.failFirst(Call::Write, error);
            save.run();
            ASSERT_EQ(sys.failed(), Call::Write);
            EXPECT_EQ(barre(), NoteSaving::noteNotSaved);
            EXPECT_EQ(data.read("nt1.bnt"), before);
            expectNothingLeftBehind();
            EXPECT_EQ(e.toPlainText(), typed);
            EXPECT_TRUE(e.note().isModified());

            // The next save writes what the failed one could no
            sys.failCall(0);
            save.run();
            EXPECT_EQ(barre(), save.savedMessage);
            EXPECT_EQ(QString::fromUtf8(data.read("nt1.bnt")).replace("\r\n", "\n"), typed);
        }
    }
}

TEST_F(ThemeFileFailure, AChangeOfTheListThatCannotBeWrittenChangesNothing) {
    struct Change {
        const char* name;
        std::function<void()> run;
    };
    const Change changes[] = {
        {"add",
         [this] {
             typeWording("Date");
             rig.Ajouter->click();
         }},
        {"modify",
         [this] {
             enter("Banana");
             typeWording("Blueberry");
             rig.Modifier->click();
         }},
        {"delete",
         [this] {
             typeWording("Banana");
             press(rig.Supprimer, Qt::RightButton);
         }},
    };
    const QByteArray list = data.read("notes.dat");
    const QByteArray registry = data.read("quillbox.dat");
    const QStringList table = data.tableWordings("notes");
    const QStringList shown = rig.Liste->entries();
    for (const Change& change : changes) {
        for (const int error : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(change.name) + ": " + std::strerror(error));
            sys.failFirst(Call::Write, error);
            change.run();
            ASSERT_EQ(sys.failed(), Call::Write);
            sys.failCall(0);
            EXPECT_EQ(barre(), ThemeEditing::notWritten);
            EXPECT_EQ(data.read("notes.dat"), list);
            EXPECT_EQ(data.read("quillbox.dat"), registry);
            EXPECT_EQ(data.tableWordings("notes"), table);
            EXPECT_EQ(rig.Liste->entries(), shown);
            EXPECT_EQ(data.read("nt2.bnt"), "banana note");
            EXPECT_FALSE(data.exists("nt4.bnt"));
            expectNothingLeftBehind();
        }
    }
}

} // namespace
} // namespace qb::test
