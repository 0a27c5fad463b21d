/*
 * Checks how a font or background choice made in a dialog reaches the editor, the backdrop and the
 * folder's .org file, and what stays when the write fails. The fixture writes the design
 * appearance as notes.org, reads it and applies it, so file and editor start out alike. A test
 * queues a handler for the dialog by name and then calls change, which shows the dialog and so
 * runs the handler; the queueing has to come first. Failures are injected through sys, beneath
 * files.
 */
#include "core/Appearance.h"
#include "core/ProgramState.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"
#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/FontDialogWindow.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

class AppearanceTest : public ::testing::Test {
protected:
    // Directory and folder name go into the state before read, and read comes before applyTo,
    // which passes on what was read. The later calls of change take no folder name, so
    // currentFolder has to be set here.
    void SetUp() override {
        state.baseDir = data.base();
        state.currentFolder = "notes";
        data.write("notes.org", DataDir::designAppearance());
        ASSERT_TRUE(appearance.read("notes"));
        appearance.applyTo(editor);
    }
    QList<QByteArray> lines() const { return lines::rawLines(data.read("notes.org")); }
    // Queues the handler before calling change, since the dialog opens and closes inside that
    // call. The static_cast relies on the dialog queued under FontDialog being a FontDialogWindow.
    void chooseFont(const std::function<void(FontDialogWindow&)>& choose) {
        dialogs.onNext("FontDialog", [choose](QDialog& d) {
            choose(static_cast<FontDialogWindow&>(d));
            click(d, "OkButton");
        });
        EXPECT_TRUE(appearance.change(Appearance::Kind::Characters, dialog, editor, backdrop));
    }

    DataDir data;
    FailingSysCalls sys;
    Files files{sys};
    ProgramState state;
    Appearance appearance{state, files};
    ScriptedDialogHost dialogs;
    CommonDialog dialog{dialogs, nullptr};
    EditorControl editor;
    QWidget backdrop;
};

TEST_F(AppearanceTest, ChosenCharactersReachTheEditorAndTheFile) {
    chooseFont([](FontDialogWindow& d) {
        QFont f("Liberation Serif");
        f.setPointSizeF(12);
        f.setBold(true);
        f.setUnderline(true);
        d.setCurrentFont(f);
        d.setCurrentColor(QColor(255, 0, 0));
    });
    EXPECT_TRUE(editor.font().bold());
    EXPECT_EQ(editor.foreColor(), QColor(255, 0, 0));
    const QList<QByteArray> l = lines();
    ASSERT_EQ(l.size(), 10);
    EXPECT_EQ(l[0], "True");
    EXPECT_EQ(l[1], "False");
    EXPECT_EQ(l[2], "True");
    EXPECT_EQ(l[3], "False");
    EXPECT_EQ(l[4], "Liberation Serif");
    EXPECT_EQ(l[5], "12");
    // A colour is stored as red + 256 * green + 65536 * blue with a blank in front, so pure red
    // gives 255. The untouched background on the next line is 128 * 65536 = 8388608, a dark blue.
    EXPECT_EQ(l[6], " 255");
    EXPECT_EQ(l[7], " 8388608");
    EXPECT_FALSE(data.exists("transit.org"));
}

TEST_F(AppearanceTest, AFractionalSizeIsWrittenAsTheUserReadsIt) {
    data.write("notes.org", QByteArray(DataDir::designAppearance()).replace("8.25", "9.75"));
    ASSERT_TRUE(appearance.read("notes"));
    appearance.applyTo(editor);
    // Presses OK without touching anything, so the 9.75 in the rewritten file must come from what
    // was read before the dialog.
    chooseFont([](FontDialogWindow&) {});
    EXPECT_EQ(lines()[5], "9.75");
}

TEST_F(AppearanceTest, ABackgroundColourRecoloursEditorAndBackdropAndIsKept) {
    dialogs.onNext("ColorDialog", [](QDialog& d) {
        static_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
        click(d, "OkButton");
    });
    EXPECT_TRUE(appearance.change(Appearance::Kind::Background, dialog, editor, backdrop));
    EXPECT_EQ(editor.backColor(), QColor(0, 0, 255));
    EXPECT_EQ(backdrop.palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(lines()[7], " 16711680");
    EXPECT_FALSE(data.exists("transit.org"));
    ProgramState again;
    again.baseDir = data.base();
    Appearance reread(again, files);
    ASSERT_TRUE(reread.read("notes"));
    EXPECT_EQ(again.appearance.backColor, 16711680);
}

TEST_F(AppearanceTest, CancellingStillRewritesTheFileUnchanged) {
    // Blanks around the values show whether the file was written again.
    data.write("notes.org", "False\r\nFalse\r\nFalse\r\nFalse\r\n  Arial  \r\n8.25\r\n 65535\r\n"
                            " 8388608\r\n 16777215\r\n 8388608\r\n");
    ASSERT_TRUE(appearance.read("notes"));
    appearance.applyTo(editor);
    dialogs.onNext("FontDialog", [](QDialog& d) { click(d, "CancelButton"); });
    // True tells that the file was written, not that something was chosen, so a cancelled dialog
    // gives true as well.
    EXPECT_TRUE(appearance.change(Appearance::Kind::Characters, dialog, editor, backdrop));
    EXPECT_EQ(data.read("notes.org"), DataDir::designAppearance());
    // 65535 is 255 + 256 * 255: red and green full, blue zero, which is the yellow read before the
    // dialog.
    EXPECT_EQ(editor.foreColor(), QColor(255, 255, 0));
}

TEST_F(AppearanceTest, AMissingFileEndsTheChangeBeforeTheDialog) {
    QFile::remove(data.path("notes.org"));
    EXPECT_FALSE(appearance.change(Appearance::Kind::Background, dialog, editor, backdrop));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(data.exists("notes.org"));
    EXPECT_FALSE(data.exists("transit.org"));
}

// Whatever step of the rewrite fails, the change says so, the file keeps its old content, and the
// next change writes the colour chosen this time along with its own choice.
TEST_F(AppearanceTest, AFailedRewriteIsReportedAndTheChoiceGoesWithTheNextOne) {
    const QByteArray before = data.read("notes.org");
    // Fails call 1, then call 2 and so on, with a dialog queued anew for each round; the first
    // change that succeeds ends the loop.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        dialogs.onNext("ColorDialog", [](QDialog& d) {
            static_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
            click(d, "OkButton");
        });
        sys.failCall(n);
        const bool saved =
            appearance.change(Appearance::Kind::Background, dialog, editor, backdrop);
        sys.failCall(0);
        if (saved) {
            break;
        }
        EXPECT_EQ(data.read("notes.org"), before);
        EXPECT_FALSE(data.exists("transit.org"));
        // The choice stays on screen although the file was not written, so editor and file differ
        // until a later change succeeds.
        EXPECT_EQ(editor.backColor(), QColor(0, 0, 255));
        ASSERT_LT(n, 100);
    }
    EXPECT_EQ(lines()[7], " 16711680");
}

TEST_F(AppearanceTest, TheNextChangeWritesWhatAFailedOneChose) {
    dialogs.onNext("ColorDialog", [](QDialog& d) {
        static_cast<ColorDialogWindow&>(d).setCurrentColor(QColor(0, 0, 255));
        click(d, "OkButton");
    });
    sys.failCall(1);
    EXPECT_FALSE(appearance.change(Appearance::Kind::Background, dialog, editor, backdrop));
    sys.failCall(0);
    // This handler sets nothing but the text colour, so the blue background found in the file
    // below must be left over from the failed call.
    chooseFont([](FontDialogWindow& d) { d.setCurrentColor(QColor(255, 0, 0)); });
    EXPECT_EQ(lines()[6], " 255");
    EXPECT_EQ(lines()[7], " 16711680");
}

} // namespace
} // namespace qb::test
