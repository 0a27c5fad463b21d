/*
 * Opens a HelpViewer on loaded help, asks for topics by number and reads back the plain text its
 * browser shows. The tests cover a first topic, a change of topic, the fallback to the general
 * topic for an unknown number, and text that looks like markup.
 */
#include "platform/widgets/HelpViewer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace qb {
namespace {

HelpFile shippedHelp() {
    std::optional<HelpFile> help =
        HelpFile::load(QStringLiteral(QUILLBOX_SOURCE_DIR "/resources/QUILLBOX.HLP"));
    EXPECT_TRUE(help.has_value());
    return *help;
}

// Finds the browser by its object name, so renaming that breaks these tests. Plain text is what
// the reader sees, after any markup has been interpreted.
QString shownText(const HelpViewer& viewer) {
    auto* text = viewer.findChild<QTextBrowser*>("HelpText");
    EXPECT_NE(text, nullptr);
    return text ? text->toPlainText() : QString();
}

TEST(HelpViewer, ShowsTheAskedTopicInAWindowThatIsNotModal) {
    HelpViewer viewer(shippedHelp());
    viewer.showTopic(140);
    EXPECT_EQ(viewer.objectName(), "HelpViewer");
    EXPECT_EQ(viewer.windowTitle(), "Quillbox 2.20 - Help");
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(viewer.isModal());
    EXPECT_EQ(viewer.shownTopic(), 140);
    const QString text = shownText(viewer);
    EXPECT_TRUE(text.startsWith("The note editor"));
    EXPECT_TRUE(text.contains("Cut: moves the highlighted text to the clipboard."));
    // A list item written over two lines reads as one sentence.
    EXPECT_TRUE(text.contains("Import: replaces the note by the content of a text file (.txt, "
                              ".asc, .frm or .bnt)."));
    EXPECT_FALSE(text.contains("[140]"));
}

TEST(HelpViewer, AnotherTopicReplacesTheFormerOne) {
    HelpViewer viewer(shippedHelp());
    viewer.showTopic(150);
    viewer.showTopic(160);
    EXPECT_EQ(viewer.shownTopic(), 160);
    EXPECT_TRUE(shownText(viewer).startsWith("The macro editor"));
    // The phrase comes from topic 150: the new text must replace the old, not follow it.
    EXPECT_FALSE(shownText(viewer).contains("vocal comment window"));
}

TEST(HelpViewer, ATopicTheFileLacksShowsTheGeneralOne) {
    HelpViewer viewer(shippedHelp());
    // Showing another topic first proves that the general one comes from the fallback and is not
    // just what the viewer started with.
    viewer.showTopic(130);
    viewer.showTopic(0);
    EXPECT_EQ(viewer.shownTopic(), HelpFile::generalTopic);
    EXPECT_TRUE(shownText(viewer).startsWith("Quillbox 2.20"));
}

TEST(HelpViewer, KeepsMarkupCharactersAsText) {
    QTemporaryDir dir;
    const QString path = dir.filePath("h.hlp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[100] <b>Bold</b> & co\nUse the < and > buttons.\n");
    // Writes are buffered, so the file must be closed before load reads it.
    file.close();
    std::optional<HelpFile> help = HelpFile::load(path);
    ASSERT_TRUE(help.has_value());
    HelpViewer viewer(*help);
    viewer.showTopic(100);
    // The title comes first, then the text. Had the tags been interpreted, they would be gone from
    // the plain text.
    EXPECT_EQ(shownText(viewer), "<b>Bold</b> & co\nUse the < and > buttons.");
}

} // namespace
} // namespace qb
