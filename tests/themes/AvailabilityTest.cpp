#include "themes/Availability.h"

#include "platform/storage/Files.h"
#include "platform/storage/SysCalls.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/Clipboard.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "themes/CurrentTheme.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

using State = CurrentTheme::State;

// What is current and what the clipboard holds, with no window: the availability alone.
class AvailabilityTest : public ::testing::Test {
protected:
    // The current theme in the state, its note refused as too large or not, in a folder of count
    // themes.
    void make(State state, bool tooLarge, qint16 count) {
        current.reset(count);
        current.note().clear();
        if (tooLarge) {
            // One line longer than a note may hold.
            data.write("nt1.bnt", QByteArray(NoteDocument::maxLineBytes + 1, 'x'));
            ASSERT_FALSE(current.note().load(files, data.path("nt1.bnt")));
            ASSERT_TRUE(current.note().tooLarge());
        }
        if (state == State::Shown) {
            current.show("Apple", 0);
        } else if (state == State::Refused) {
            current.refuse();
        }
    }

    DataDir data;
    SysCalls sys;
    Files files{sys};
    CurrentTheme current;
    MemoryClipboard clipboard;
    Availability availability{current, clipboard};
};

TEST_F(AvailabilityTest, WhatTheUserMayDoFollowsTheThemeItsNoteTheFolderAndTheClipboard) {
    using Allowed = Availability::Allowed;
    struct Case {
        const char* name;
        State state;
        bool tooLarge;
        qint16 count;
        bool clipboardText;
        Allowed allowed;
    };
    // edit, copy, paste, print, macro editor, search the note, the folder's themes
    const Case cases[] = {
        {"empty folder", State::None, false, 0, true, {}},
        {"no theme chosen yet", State::None, false, 3, true, {.themes = true}},
        {"a wording not in the folder, or a fruitless search",
         State::Refused,
         false,
         3,
         true,
         {.themes = true}},
        {"a theme shown", State::Shown, false, 3, true, {true, true, true, true, true, true, true}},
        {"a theme shown, nothing on the clipboard",
         State::Shown,
         false,
         3,
         false,
         {true, true, false, true, true, true, true}},
        {"a note too large to show: greyed, the theme's commands stay",
         State::Shown,
         true,
         3,
         true,
         {.copy = true, .print = true, .searchNote = true, .themes = true}},
        {"a theme refused after a note too large", State::Refused, true, 3, true, {.themes = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clipboardText) {
            clipboard.setText("copied");
        } else {
            clipboard.clear();
        }
        make(c.state, c.tooLarge, c.count);
        EXPECT_EQ(availability.allowed(), c.allowed);
        EXPECT_EQ(availability.onTheme(), c.state == State::Shown);
        // Paste is offered as the theme becomes current exactly when it may paste.
        EXPECT_EQ(availability.pasteOffered(), c.allowed.paste);
    }
}

TEST_F(AvailabilityTest, PasteOnceOfferedStaysOfferedUntilWhatIsCurrentChanges) {
    make(State::Shown, false, 3);
    QSignalSpy offers(&availability, &Availability::pasteOfferChanged);
    EXPECT_FALSE(availability.pasteOffered());
    availability.checkPaste();
    EXPECT_FALSE(availability.pasteOffered()); // nothing on the clipboard
    clipboard.setText("copied");
    EXPECT_FALSE(availability.pasteOffered()); // not looked at until a check
    availability.checkPaste();
    EXPECT_TRUE(availability.pasteOffered());
    clipboard.clear();
    availability.checkPaste();
    EXPECT_TRUE(availability.pasteOffered()); // a check never withdraws it
    EXPECT_FALSE(availability.mayPaste());
    current.refuse();
    EXPECT_FALSE(availability.pasteOffered());
    // A cut or copy offers it whatever it left on the clipboard, even with no note to take it.
    availability.offerPaste();
    EXPECT_TRUE(availability.pasteOffered());
    EXPECT_EQ(offers.size(), 3);
    EXPECT_EQ(offers.last().at(0).toBool(), true);
}

TEST_F(AvailabilityTest, ACheckOffersNothingForANoteThatCannotTakeIt) {
    clipboard.setText("copied");
    for (const auto& [state, tooLarge] :
         {std::pair{State::None, false}, std::pair{State::Refused, false},
          std::pair{State::Shown, true}}) {
        SCOPED_TRACE(int(state));
        make(state, tooLarge, 3);
        availability.checkPaste();
        EXPECT_FALSE(availability.pasteOffered());
    }
}

TEST(MemoryClipboard, HoldsTextOnlyOnceGivenSomeAndTellsEachChange) {
    MemoryClipboard clipboard;
    QSignalSpy changes(&clipboard, &Clipboard::changed);
    EXPECT_FALSE(clipboard.hasText());
    clipboard.setText({});
    EXPECT_TRUE(clipboard.hasText()); // an empty text is text, as on the desktop's clipboard
    clipboard.setText("copied");
    EXPECT_EQ(clipboard.text(), "copied");
    clipboard.clear();
    EXPECT_FALSE(clipboard.hasText());
    EXPECT_EQ(clipboard.text(), "");
    EXPECT_EQ(changes.size(), 3);
}

} // namespace
} // namespace qb::test
