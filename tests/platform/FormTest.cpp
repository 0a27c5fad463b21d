/*
 * Builds small windows from tables of rows and checks what form::Form made of them. Each row names
 * a pointer that add fills with the new control, and through those pointers the tests read
 * parents, positions, states and the names a screen reader would hear. The helpers
 * unnamedControls, unheardTexts and layoutFaults inspect the finished window as a whole and answer
 * with lists, empty when there is nothing to report. The parameterized tests place the same three
 * controls in different ways and compare the reported faults word for word.
 */
#include "platform/widgets/Form.h"

#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/FormChecks.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qb::test {
namespace {

// Asks Qt's accessibility interface, as a screen reader would. The accessibleName property of the
// widget would show just a name set explicitly, not one derived from a caption.
QString accessibleName(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// A small window built as every window of the program is: 3000 x 2400 twips, 200 x 160 pixels.
class FormTest : public ::testing::Test {
protected:
    FormTest() { window.setWindowTitle("Form"); }

    QWidget window;
    // Declared after window because it is built on it. At 15 twips to the pixel, 3000 x 2400 gives
    // the 200 x 160 pixels.
    form::Form form{window, 3000, 2400};
    // These stay null until form.add fills them. The controls belong to their Qt parents, so the
    // fixture deletes none of them.
    Frame3D* frame = nullptr;
    QPushButton* inFrame = nullptr;
    QPushButton* ok = nullptr;
    QToolButton* picture = nullptr;
    QLabel* value = nullptr;
    QLineEdit* text = nullptr;
    Panel3D* panel = nullptr;
    QPushButton* onPanel = nullptr;
    SimpleCombo* combo = nullptr;
};

TEST_F(FormTest, MakesEachRowsControlAtItsPlaceWithItsCaptionNameAndState) {
    using namespace form;
    // The pointers are still null while this table is written, the one given as .in for a nested
    // control included. A row must therefore refer to the variable itself, so that add can find
    // the frame once its own row has made it.
    const Control controls[] = {
        {.member = frame, .name = "Frame", .caption = "Choices", .at = {0, 0, 1500, 1500}},
        {.member = inFrame,
         .name = "InFrame",
         .caption = "Inside",
         .in = frame,
         .at = {150, 300, 900, 300},
         .helpContext = 130,
         .tip = "Does it inside."},
        {.member = ok, .name = "Ok", .caption = "OK", .at = {1650, 0, 600, 300}, .font = bold9},
        {.member = value,
         .name = "Value",
         .caption = "12",
         .at = {1650, 450, 600, 300},
         .bordered = true,
         .role = "Count"},
        {.member = text, .name = "Text", .at = {1650, 900, 600, 300}, .accessibleName = "Name"},
        {.member = panel,
         .name = "Panel",
         .caption = "Off",
         .at = {0, 1500, 3000, 450},
         .state = State::Disabled},
        {.member = onPanel,
         .name = "OnPanel",
         .caption = "Go",
         .in = panel,
         .at = {150, 150, 600, 300}},
        {.member = picture,
         .name = "Picture",
         .caption = "Back",
         .at = {2400, 0, 600, 600},
         .picture = QIcon(":/folder_open.ico"),
         .state = State::Hidden},
        {.member = combo,
         .name = "Combo",
         .at = {1650, 1200, 1200, 300},
         .accessibleName = "Themes"},
    };
    form.add(controls);

    EXPECT_EQ(inFrame->parentWidget(), frame);
    EXPECT_EQ(frame->parentWidget(), form.surface());
    // Positions count from the parent, not the window: 150, 300, 900 and 300 twips divided by 15
    // give 10, 20, 60 and 20 pixels inside the frame.
    EXPECT_EQ(inFrame->geometry(), QRect(10, 20, 60, 20));
    EXPECT_EQ(inFrame->objectName(), "InFrame");
    EXPECT_EQ(frame->caption(), "Choices");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->font().pointSizeF(), 9.75);
    EXPECT_TRUE(ok->font().bold());
    EXPECT_EQ(inFrame->property(form::helpContextProperty).toInt(), 130);
    EXPECT_EQ(value->alignment(), Qt::AlignCenter);
    EXPECT_EQ(picture->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The window is never shown, so isVisible would be false for each control; isHidden tells that
    // this one was hidden on purpose.
    EXPECT_TRUE(picture->isHidden());
    // A control placed on a disabled panel is off with it.
    EXPECT_FALSE(panel->isEnabled());
    // Its own row sets no state; a Qt widget is disabled along with its parent.
    EXPECT_FALSE(onPanel->isEnabled());
    EXPECT_TRUE(ok->isEnabled());

    // A caption names its control; a name of our own wins; a tip is the description. A value is
    // heard as it shows, whatever it shows next, and says what it is in its description.
    EXPECT_EQ(accessibleName(inFrame), "Inside");
    EXPECT_EQ(accessibleName(frame), "Choices");
    EXPECT_EQ(accessibleName(value), "12");
    // Changes the text after the form was built: a name copied once from the caption would still
    // be 12.
    value->setText("13");
    EXPECT_EQ(accessibleName(value), "13");
    // The role gets a full stop added, Count becoming "Count.", so that it is heard as a sentence.
    EXPECT_EQ(value->accessibleDescription(), "Count.");
    EXPECT_EQ(accessibleName(text), "Name");
    EXPECT_EQ(inFrame->accessibleDescription(), "Does it inside.");
    EXPECT_EQ(inFrame->property(form::tipProperty).toString(), "Does it inside.");
    frame->setCaption("Chosen");
    EXPECT_EQ(accessibleName(frame), "Chosen");
    EXPECT_EQ(unheardTexts(window), QStringList());
    // The parts of the combo a screen reader lands on carry its name.
    EXPECT_EQ(accessibleName(combo->editField()), "Themes");
    EXPECT_EQ(accessibleName(combo->listView()), "Themes");

    EXPECT_EQ(unnamedControls(window), QStringList());
    // Touching edges are no fault: Text ends at 1200 twips, where Combo begins, and Combo ends at
    // 1500, where Panel begins.
    EXPECT_EQ(layoutFaults(window), QStringList());
}

TEST_F(FormTest, NamesAControlWithoutCaptionOrNameAsUnnamed) {
    using namespace form;
    const Control controls[] = {
        {.member = ok, .name = "Ok", .caption = "OK", .at = {0, 0, 600, 300}},
        {.member = text, .name = "Text", .at = {0, 450, 600, 300}},
        {.member = value, .name = "Value", .at = {0, 900, 600, 300}},
    };
    form.add(controls);
    // Ok is named by its caption. The other two have neither caption nor accessible name and are
    // reported by their object names.
    EXPECT_EQ(unnamedControls(window), QStringList({"Text", "Value"}));
}

struct Layout {
    // Serves as the trace message and, with its punctuation replaced, as the name of the test, so
    // it must differ from case to case.
    const char* what;
    // Places in twips. InFrame counts from the corner of the frame, the other two from the
    // surface.
    form::Twips frame, inFrame, ok;
    // An underlay may lie beneath other controls: in its case Ok covers the places of both others
    // without a fault.
    bool okUnderlay;
    // The exact messages in the order they are reported; an empty list means a sound layout.
    QStringList faults;
};

class FormLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(FormLayout, IsFoundSoundOrFaulty) {
    const Layout& layout = GetParam();
    SCOPED_TRACE(layout.what);
    QWidget window;
    form::Form form{window, 3000, 2400};
    Frame3D* frame = nullptr;
    QPushButton* inFrame = nullptr;
    QPushButton* ok = nullptr;
    const form::Control controls[] = {
        {.member = frame, .name = "Frame", .caption = "Choices", .at = layout.frame},
        {.member = inFrame, .name = "InFrame", .caption = "In", .in = frame, .at = layout.inFrame},
        {.member = ok,
         .name = "Ok",
         .caption = "OK",
         .at = layout.ok,
         .underlay = layout.okUnderlay},
    };
    form.add(controls);
    // Sharing one pixel is allowed: a frame 1500 twips wide covers pixels 0 to 99, and Ok at 1485
    // starts at pixel 99. Starting at 1200, pixel 80, it overlaps by 20. Ok at 1950 with a height
    // of 300 ends at pixel 150, beyond the 138 of the surface.
    EXPECT_EQ(layoutFaults(window), layout.faults);
}

// The surface is 200 x 138 pixels (3000 x 2070 twips) below the 22-pixel caption bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormLayout,
    ::testing::Values(
        Layout{"apart", {0, 0, 1500, 1500}, {150, 300, 900, 300}, {1650, 0, 600, 300}, false, {}},
        Layout{"edge to edge, sharing one pixel",
               {0, 0, 1500, 1500},
               {150, 300, 900, 300},
               {1485, 0, 600, 300},
               false,
               {}},
        Layout{"over the frame",
               {0, 0, 1500, 1500},
               {150, 300, 900, 300},
               {1200, 0, 600, 300},
               false,
               {"Frame overlaps Ok"}},
        Layout{"over a child of the frame",
               {0, 0, 1500, 1500},
               {150, 300, 900, 300},
               {900, 300, 300, 300},
               false,
               {"Frame overlaps Ok", "InFrame overlaps Ok"}},
        Layout{"on an underlay",
               {0, 0, 1500, 1500},
               {150, 300, 900, 300},
               {0, 0, 3000, 1800},
               true,
               {}},
        Layout{"out of its frame",
               {0, 0, 1500, 1500},
               {900, 300, 900, 300},
               {1650, 0, 600, 300},
               false,
               {"InFrame lies outside Frame"}},
        Layout{"below the window",
               {0, 0, 1500, 1500},
               {150, 300, 900, 300},
               {1650, 1950, 600, 300},
               false,
               {"Ok lies outside the window", "Ok lies outside Surface"}}),
    [](const ::testing::TestParamInfo<Layout>& layout) {
        // Test names may hold just letters, digits and underscores. Each run of other characters
        // becomes one underscore, so "edge to edge, sharing one pixel" turns into
        // edge_to_edge_sharing_one_pixel.
        QString name = QString(layout.param.what).replace(QRegularExpression("[^A-Za-z]+"), "_");
        return name.toStdString();
    });

} // namespace
} // namespace qb::test
