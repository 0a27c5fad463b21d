/*
 * Tests the file operations of Files against a real temporary directory, with each system call
 * routed through a fake that can fail a chosen one. A test arms the fake, runs one operation, then
 * looks at the directory with Qt's own file classes, which bypass the fake and so do not use up
 * its counted calls. Several tests move the failure from the first call onwards until a round
 * finishes without reaching it, which covers each step without listing the steps. They rely on
 * failCall() restarting the count and clearing failed(). The checks cover the directory as well as
 * the file, because a leftover temporary is also a failure.
 */
#include "platform/storage/Files.h"
#include "tests/support/FailingSysCalls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <map>

namespace qb {
namespace {

using Call = FailingSysCalls::Call;
using testing::ElementsAre;
using testing::IsEmpty;

// Names the failing call in trace messages. The switch has no default, so a compiler that warns
// about unhandled enumerators points here when a Call is added.
const char* nameOf(Call call) {
    switch (call) {
    case Call::Open:
        return "open";
    case Call::Read:
        return "read";
    case Call::Write:
        return "write";
    case Call::Fsync:
        return "fsync";
    case Call::Close:
        return "close";
    case Call::Rename:
        return "rename";
    case Call::Link:
        return "link";
    case Call::Exchange:
        return "exchange";
    case Call::Unlink:
        return "unlink";
    case Call::DatabaseWrite:
    case Call::DatabaseSync:
    case Call::DatabaseTruncate:
    case Call::DatabaseDelete:
    case Call::DatabaseDirectorySync:
        break; // SQLite's calls, which Files never makes
    }
    return "?";
}

// googletest builds a new fixture for each test, so every test starts with an empty directory and
// an unarmed sys_. files_ is constructed from sys_, so sys_ must stay declared before it.
class FilesTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Overwrites an existing file, since WriteOnly truncates. An ASSERT that fails here returns
    // from put() only; the calling test carries on with the failure recorded.
    void put(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file that cannot be opened gives nullopt and an empty file gives an empty array, so a
    // comparison with QByteArray() also proves that the file exists.
    std::optional<QByteArray> content(const QString& name) const {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        return file.readAll();
    }

    // Every name in the directory, hidden ones included, so that a forgotten temporary shows.
    QStringList everything() const {
        // Sorting by name gives ElementsAre a fixed order to compare with. Directories are listed
        // too, but not what is inside them.
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir dir_;
    FailingSysCalls sys_;
    Files files_{sys_};
};

TEST_F(FilesTest, ReplaceCreatesAFileAndReplacesItsContent) {
    ASSERT_TRUE(files_.replace(path("quillbox.dat"), "first\r\n"));
    EXPECT_EQ(content("quillbox.dat"), QByteArray("first\r\n"));

    ASSERT_TRUE(files_.replace(path("quillbox.dat"), "second, longer\r\n"));
    EXPECT_EQ(content("quillbox.dat"), QByteArray("second, longer\r\n"));

    // Empty content must leave an empty file, not remove it.
    ASSERT_TRUE(files_.replace(path("quillbox.dat"), {}));
    EXPECT_EQ(content("quillbox.dat"), QByteArray());
    EXPECT_THAT(everything(), ElementsAre("quillbox.dat"));
}

// The failure is moved through every call a replace makes, until one replace gets through without
// reaching it. Each failed replace must leave the directory exactly as it was, whether the old
// content swaps names with the new or, on a file system that cannot swap names, keeps a link.
TEST_F(FilesTest, AFailureAtAnyStepOfReplaceLeavesTheOldFileAndNoTemporary) {
    struct Case {
        const char* what;
        bool existed;
        bool swapped;
    };
    for (const Case& c :
         {Case{"replacing a file", true, true}, Case{"creating a file", false, true},
          Case{"replacing where names cannot be swapped", true, false}}) {
        SCOPED_TRACE(c.what);
        const bool existed = c.existed;
        sys_.refuseExchanges(!c.swapped);
        std::map<Call, int> failedKinds;
        // Call numbers start at 1. The counts expected below add up to 9 failing calls for a swap,
        // 8 for a new file and 11 where swapping is refused; the round after the last failing one
        // succeeds and ends the loop.
        for (int n = 1;; ++n) {
            // The case before ends with F.org in place, so without this the creating case would
            // start with an old file.
            QFile::remove(path("F.org"));
            if (existed) {
                put("F.org", "old content\r\n");
            }
            sys_.failCall(n);
            const bool replaced = files_.replace(path("F.org"), "new content\r\n");
            // Nothing failed, so replace needed fewer than n calls and each of them has had its
            // turn.
            if (!sys_.failed()) {
                EXPECT_TRUE(replaced);
                EXPECT_EQ(content("F.org"), QByteArray("new content\r\n"));
                break;
            }
            SCOPED_TRACE(
                QString("call %1 (%2) failing").arg(n).arg(nameOf(*sys_.failed())).toStdString());
            // A kind that never failed has no entry, and operator[] then reads it as 0 in the
            // checks below.
            ++failedKinds[*sys_.failed()];
            EXPECT_FALSE(replaced);
            if (existed) {
                EXPECT_EQ(content("F.org"), QByteArray("old content\r\n"));
                EXPECT_THAT(everything(), ElementsAre("F.org"));
            } else {
                EXPECT_THAT(everything(), IsEmpty());
            }
        }
        // Opening, syncing and closing happen once for the file and once for its directory. An
        // old content swaps names with the new one and its name is then removed; where names
        // cannot be swapped, it keeps a second name while the new one is renamed over it.
        EXPECT_EQ(failedKinds[Call::Open], 2);
        EXPECT_EQ(failedKinds[Call::Fsync], 2);
        EXPECT_EQ(failedKinds[Call::Close], 2);
        EXPECT_EQ(failedKinds[Call::Write], 1);
        // The swap is tried for any existing file, even where it is then refused, so it can fail
        // in both of those cases. A new file has nothing to swap with.
        EXPECT_EQ(failedKinds[Call::Exchange], existed ? 1 : 0);
        EXPECT_EQ(failedKinds[Call::Rename], existed && c.swapped ? 0 : 1);
        EXPECT_EQ(failedKinds[Call::Link], existed && !c.swapped ? 1 : 0);
        // In the swapping case this failure comes when the new content already has the name F.org.
        // The checks above still expect the old content there, so replace has to undo the swap.
        EXPECT_EQ(failedKinds[Call::Unlink], existed ? 1 : 0);
    }
    sys_.refuseExchanges(false);
}

TEST_F(FilesTest, ANewFileTakesItsNameOnlyWhenWholeAndNeverOverAFile) {
    // 16 bytes repeated 10000 times make 160000, handed over below in 160 pieces of 1000.
    const QByteArray bytes = QByteArray("page after page\n").repeated(10000);
    for (int n = 1;; ++n) {
        sys_.failCall(n);
        // The result is used unchecked, so create() must return an object even when the failing
        // call strikes inside it.
        std::unique_ptr<NewFile> file = files_.create(path("out.pdf"));
        for (qsizetype at = 0; at < bytes.size(); at += 1000) {
            // Whatever write() reports is ignored here: an earlier failure has to be remembered
            // and come out of finish().
            file->write(bytes.mid(at, 1000));
        }
        const bool finished = file->finish();
        // Destroyed before failed() and the directory are looked at, so that calls made by the
        // destructor and any tidying it does are included.
        file.reset();
        if (!sys_.failed()) {
            EXPECT_TRUE(finished);
            EXPECT_EQ(content("out.pdf"), bytes);
            EXPECT_THAT(everything(), ElementsAre("out.pdf"));
            break;
        }
        SCOPED_TRACE(
            QString("call %1 (%2) failing").arg(n).arg(nameOf(*sys_.failed())).toStdString());
        if (finished) {
            // Only the hidden second name can fail to go once the file is whole under its own.
            EXPECT_EQ(*sys_.failed(), Call::Unlink);
            EXPECT_EQ(content("out.pdf"), bytes);
            QFile::remove(path("out.pdf"));
            // The next round needs an empty directory: a remaining out.pdf would make finish()
            // refuse the name, and a leftover hidden name would spoil the directory checks.
            for (const QString& left : everything()) {
                QFile::remove(path(left));
            }
        } else {
            EXPECT_THAT(everything(), IsEmpty());
        }
    }
    QFile::remove(path("out.pdf"));
    // Dropped unfinished: nothing is left; a name taken meanwhile is not written over.
    files_.create(path("out.pdf"))->write("half");
    // The unnamed NewFile was destroyed at the end of the statement above, so this sees the
    // directory after its destructor has run.
    EXPECT_THAT(everything(), IsEmpty());
    put("taken.pdf", "someone else's");
    std::unique_ptr<NewFile> file = files_.create(path("taken.pdf"));
    file->write("mine");
    // The name was already taken when create() was called, yet the refusal comes only from
    // finish().
    EXPECT_FALSE(file->finish());
    EXPECT_EQ(content("taken.pdf"), QByteArray("someone else's"));
    // The NewFile is still alive here, so a refused finish() may not leave its temporary for the
    // destructor to remove.
    EXPECT_THAT(everything(), ElementsAre("taken.pdf"));
}

TEST_F(FilesTest, AnInterruptedCallIsMadeAgain) {
    put("F.dat", "old\r\n");
    for (int n = 1;; ++n) {
        // EINTR must not surface as a failure, whichever call it strikes. The checks come before
        // the loop's exit, so the uninterrupted last round is checked as well.
        sys_.failCall(n, EINTR);
        const bool replaced = files_.replace(path("F.dat"), "new\r\n");
        SCOPED_TRACE(n);
        EXPECT_TRUE(replaced);
        EXPECT_EQ(content("F.dat"), QByteArray("new\r\n"));
        EXPECT_THAT(everything(), ElementsAre("F.dat"));
        if (!sys_.failed()) {
            break;
        }
    }
}

TEST_F(FilesTest, ShortWritesStillWriteEverything) {
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i) {
        bytes += QByteArray::number(i) + "\r\n";
    }
    // The numbers and line ends make 28890 bytes, so at 7 bytes a call at least 4128 writes are
    // needed. The text hardly repeats, so a piece lost or written twice would show.
    sys_.limitWrites(7);
    ASSERT_TRUE(files_.replace(path("F.dat"), bytes));
    EXPECT_EQ(content("F.dat"), bytes);
}

TEST_F(FilesTest, AFileSystemWithoutHardLinksOrSwapsStillGetsTheNewContent) {
    put("F.org", "old\r\n");
    sys_.refuseExchanges(true);
    // Fails nothing, but starts a new history, so that the probe shows at which position replace
    // makes its link. The probe needs an existing file and refused swaps, as a link is made only
    // then.
    sys_.failCall(0);
    ASSERT_TRUE(files_.replace(path("F.org"), "probe\r\n"));
    const qsizetype link = sys_.history().indexOf(Call::Link);
    ASSERT_GE(link, 0);

    // The history counts from 0 and failCall() from 1: a link at index 4 is the fifth call. EPERM
    // is what link() gives on a file system without hard links, and replace must then go on
    // without the second name, whereas the default error made it give up in the test above.
    sys_.failCall(int(link) + 1, EPERM);
    EXPECT_TRUE(files_.replace(path("F.org"), "new\r\n"));
    EXPECT_EQ(sys_.failed(), Call::Link);
    EXPECT_EQ(content("F.org"), QByteArray("new\r\n"));
    EXPECT_THAT(everything(), ElementsAre("F.org"));
}

TEST_F(FilesTest, HiddenNamesAndSuffixesArePickedOutOfADirectory) {
    for (const char* name : {"nt1.bnt", ".nt1.bnt.tmp-1f", "F.del", "G.new", "H.NEW", "del",
                             "F.dat", ".hidden", "caf\xC3\xA9.new"}) {
        put(QString::fromUtf8(name), "x");
    }
    QDir(dir_.path()).mkdir("D.del");
    // Hidden names count whatever their ending. H.NEW is left out because suffixes are matched by
    // case, "del" because it lacks the dot, and D.del because it is a directory.
    QStringList found = files_.hiddenOrEndingWith(dir_.path(), {".del", ".new"});
    found.sort();
    EXPECT_EQ(found, QStringList({".hidden", ".nt1.bnt.tmp-1f", "F.del", "G.new",
                                  QString::fromUtf8("caf\xC3\xA9.new")}));
}

TEST_F(FilesTest, ReadGivesTheWholeFileOrNothing) {
    put("F.dat", QByteArray(200000, 'x'));
    EXPECT_EQ(files_.read(path("F.dat")), QByteArray(200000, 'x'));
    put("empty.dat", {});
    EXPECT_EQ(files_.read(path("empty.dat")), QByteArray());
    EXPECT_EQ(files_.read(path("missing.dat")), std::nullopt);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.dat"));
    EXPECT_EQ(files_.read(path("folder.dat")), std::nullopt);

    // The first call opens the file and the second reads it. A failed read must give nothing, not
    // the part read so far.
    sys_.failCall(2);
    EXPECT_EQ(files_.read(path("F.dat")), std::nullopt);
    EXPECT_EQ(sys_.failed(), Call::Read);
}

TEST_F(FilesTest, CopyReplacesTheTargetWithTheSource) {
    put("quillbox.org", "template\r\n");
    ASSERT_TRUE(files_.copy(path("quillbox.org"), path("F.org")));
    EXPECT_EQ(content("F.org"), QByteArray("template\r\n"));

    put("quillbox.org", "changed\r\n");
    ASSERT_TRUE(files_.copy(path("quillbox.org"), path("F.org")));
    EXPECT_EQ(content("F.org"), QByteArray("changed\r\n"));
    EXPECT_EQ(content("quillbox.org"), QByteArray("changed\r\n"));

    // A missing source must leave the existing target as it was.
    EXPECT_FALSE(files_.copy(path("missing.org"), path("F.org")));
    EXPECT_EQ(content("F.org"), QByteArray("changed\r\n"));

    // The target does not exist yet, so a copy that fails midway may leave neither G.org nor a
    // temporary.
    sys_.failCall(2);
    EXPECT_FALSE(files_.copy(path("quillbox.org"), path("G.org")));
    EXPECT_THAT(everything(), ElementsAre("F.org", "quillbox.org"));
}

TEST_F(FilesTest, RenameMovesTheFileAndFailsWithoutASource) {
    put("quillbox.dat", "registry\r\n");
    ASSERT_EQ(files_.rename(path("quillbox.dat"), path("quillbox.tra")), Files::Renamed::Durably);
    EXPECT_THAT(everything(), ElementsAre("quillbox.tra"));
    EXPECT_EQ(content("quillbox.tra"), QByteArray("registry\r\n"));

    EXPECT_EQ(files_.rename(path("quillbox.dat"), path("other.dat")), Files::Renamed::Not);
    EXPECT_THAT(everything(), ElementsAre("quillbox.tra"));

    QDir(dir_.path()).mkdir("sub");
    // A move into another directory must also report Durably. The listing below shows only the top
    // level, so "sub" alone means that the old name is gone.
    ASSERT_EQ(files_.rename(path("quillbox.tra"), path("sub/quillbox.dat")),
              Files::Renamed::Durably);
    EXPECT_EQ(content("sub/quillbox.dat"), QByteArray("registry\r\n"));
    EXPECT_THAT(everything(), ElementsAre("sub"));
}

// A rename that took place is one, even when the disk would not confirm it: the caller must go on
// with the new name, which is the only one the file has.
TEST_F(FilesTest, RenameWhoseDirectorySyncFailsHasHappenedAllTheSame) {
    put("quillbox.dat", "registry\r\n");
    // The third call is the sync of the directory, as the check of failed() confirms.
    sys_.failCall(3);
    EXPECT_EQ(files_.rename(path("quillbox.dat"), path("quillbox.tra")),
              Files::Renamed::NotDurably);
    EXPECT_EQ(sys_.failed(), Call::Fsync);
    EXPECT_THAT(everything(), ElementsAre("quillbox.tra"));
    EXPECT_EQ(content("quillbox.tra"), QByteArray("registry\r\n"));
}

TEST_F(FilesTest, RemoveDeletesAndAMissingFileCountsAsRemoved) {
    put("transit.org", "copy\r\n");
    EXPECT_TRUE(files_.remove(path("transit.org")));
    EXPECT_THAT(everything(), IsEmpty());
    // Removing can therefore be repeated without first asking whether the file is there.
    EXPECT_TRUE(files_.remove(path("transit.org")));

    put("transit.org", "copy\r\n");
    sys_.failCall(1);
    EXPECT_FALSE(files_.remove(path("transit.org")));
    EXPECT_THAT(everything(), ElementsAre("transit.org"));

    // A failed directory sync makes remove() report plain failure; it has no separate answer for
    // this case as rename() has with NotDurably.
    sys_.failCall(3);
    EXPECT_FALSE(files_.remove(path("transit.org")));
    EXPECT_EQ(sys_.failed(), Call::Fsync);
}

// A machine that stops between the steps of a replace: nothing is renamed or deleted any more; its
// file system cannot swap two names, so that the old content is kept under a second name.
class StoppingSysCalls : public SysCalls {
public:
    // Calls not overridden here keep the behaviour of SysCalls, so temporaries and links really
    // are made. With unlink failing too, replace cannot tidy up after itself.
    int rename(const char*, const char*) override { return fail(); }
    // EINVAL, unlike the EIO of the others, tells Files that swapping is not supported, which
    // sends it on to keep the old content through a link.
    int exchange(const char*, const char*) override {
        errno = EINVAL;
        return -1;
    }
    int unlink(const char*) override { return fail(); }

private:
    static int fail() {
        errno = EIO;
        return -1;
    }
};

TEST_F(FilesTest, LeftoverTemporariesAreTheNamesAStoppedReplaceLeaves) {
    put("quillbox.dat", "registry\r\n");
    put(".hidden", "");
    // Looks like a temporary but has no leading dot, so it must not be reported; neither must
    // .hidden, which has the dot but not the rest of the pattern.
    put("quillbox.dat.tmp-1", "");
    StoppingSysCalls stopping;
    Files stopped(stopping);
    // Leaves two names, the new content's temporary and the second name of the old content. F.org
    // below has no old content and leaves only a temporary, which makes three.
    EXPECT_FALSE(stopped.replace(path("quillbox.dat"), "new\r\n"));
    EXPECT_FALSE(stopped.replace(path("F.org"), "new\r\n"));
    QStringList made = everything();
    made.removeAll(".hidden");
    made.removeAll("quillbox.dat");
    made.removeAll("quillbox.dat.tmp-1");
    ASSERT_EQ(made.size(), 3) << made.join(' ').toStdString(); // two temporaries, one kept copy
    // Lists are compared, so the order must match the sorted listing too, and names() has to
    // include hidden files.
    EXPECT_EQ(Files::leftoverTemporaries(files_.names(dir_.path())), made);
}

TEST_F(FilesTest, FindIgnoringCaseGivesTheActualName) {
    put("MyNotes.dat", "0\r\n");
    put("Été.dat", "0\r\n");
    QDir(dir_.path()).mkdir("Folder.dat");
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "mynotes.dat"), QString("MyNotes.dat"));
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "MYNOTES.DAT"), QString("MyNotes.dat"));
    // Case is ignored beyond ASCII as well.
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "été.DAT"), QString("Été.dat"));
    // The whole name has to match, extension included, and a directory such as Folder.dat is not
    // an answer.
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "mynotes"), std::nullopt);
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "folder.dat"), std::nullopt);
    EXPECT_EQ(files_.findIgnoringCase(dir_.path() + "/missing", "mynotes.dat"), std::nullopt);

    // Where letter case tells two files apart, the one written exactly as asked is the one meant.
    put("mynotes.dat", "0\r\n");
    // Needs a file system that distinguishes case; elsewhere put() would have opened MyNotes.dat
    // again and no second file would exist.
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "mynotes.dat"), QString("mynotes.dat"));
    EXPECT_EQ(files_.findIgnoringCase(dir_.path(), "MyNotes.dat"), QString("MyNotes.dat"));
}

TEST_F(FilesTest, ListBySuffixGivesTheMatchingNamesSortedIgnoringCase) {
    for (const char* name :
         {"quillbox.tra", "beta.DAT", "Alpha.dat", "gamma.dat", "notes.org", "alpha2.dat", "dat"}) {
        put(name, "0\r\n");
    }
    QDir(dir_.path()).mkdir("Delta.dat");
    // Here the suffix matches in any case, so beta.DAT belongs, unlike in hiddenOrEndingWith().
    // "dat" has no dot and Delta.dat is a directory. Alpha.dat precedes alpha2.dat because '.'
    // sorts before '2'.
    EXPECT_THAT(files_.listBySuffix(dir_.path(), ".dat"),
                ElementsAre("Alpha.dat", "alpha2.dat", "beta.DAT", "gamma.dat"));
    EXPECT_THAT(files_.listBySuffix(dir_.path(), ".xyz"), IsEmpty());
}

} // namespace
} // namespace qb
