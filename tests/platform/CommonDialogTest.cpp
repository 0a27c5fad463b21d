/*
 * Runs the font and colour dialogs with scripted users and checks which properties come back to
 * the caller. A test sets properties on the CommonDialog, queues a script with the host's onNext,
 * then calls showFont or showColor; the script works on the open window and usually ends by
 * clicking a button. Accepting returns true and copies the choice back, while cancelling returns
 * false and changes nothing. The script must be queued before the show call, because it runs
 * inside that call.
 */
#include "platform/widgets/CommonDialog.h"
#include "platform/widgets/ColorDialogWindow.h"
#include "platform/widgets/FontDialogWindow.h"
#include "tests/support/ScriptedDialogHost.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace qb {
namespace {

using test::click;
using test::ScriptedDialogHost;

// One full set of the properties the font dialog reads and writes, so a test can give it, and
// later expect it, as a whole.
struct FontProperties {
    QString name;
    double size;
    bool bold;
    bool italic;
    bool underline;
    bool strikethru;
    QColor color;
};

void give(CommonDialog& dialog, const FontProperties& p) {
    dialog.setFontName(p.name);
    dialog.setFontSize(p.size);
    dialog.setFontBold(p.bold);
    dialog.setFontItalic(p.italic);
    dialog.setFontUnderline(p.underline);
    dialog.setFontStrikethru(p.strikethru);
    dialog.setColor(p.color);
}

// Compares each property, so a value that changes by accident is caught along with the one under
// test.
void expectProperties(const CommonDialog& dialog, const FontProperties& p) {
    EXPECT_EQ(dialog.fontName(), p.name);
    EXPECT_DOUBLE_EQ(dialog.fontSize(), p.size);
    EXPECT_EQ(dialog.fontBold(), p.bold);
    EXPECT_EQ(dialog.fontItalic(), p.italic);
    EXPECT_EQ(dialog.fontUnderline(), p.underline);
    EXPECT_EQ(dialog.fontStrikethru(), p.strikethru);
    EXPECT_EQ(dialog.color(), p.color);
}

QFontDialog& chooser(QDialog& window) {
    auto* fonts = window.findChild<QFontDialog*>("FontChooser");
    EXPECT_NE(fonts, nullptr);
    return *fonts;
}

QComboBox& colorCombo(QDialog& window) {
    auto* combo = window.findChild<QComboBox*>("ColorCombo");
    EXPECT_NE(combo, nullptr);
    return *combo;
}

// Builds the font a scripted user picks; the size is set in fractional points so that values such
// as 9.75 survive.
QFont font(const QString& family, double size, bool bold, bool italic, bool underline,
           bool strikeOut) {
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

class CommonDialogTest : public testing::Test {
protected:
    ScriptedDialogHost host;
    QWidget parent;
    // Takes host and parent, so both must stay declared above it.
    CommonDialog dialog{host, &parent};
};

TEST_F(CommonDialogTest, TheFontDialogShowsTheValuesItIsGiven) {
    give(dialog, {"Liberation Serif", 12, true, true, true, false, QColor(255, 0, 0)});
    host.onNext("FontDialog", [](QDialog& window) {
        EXPECT_TRUE(window.isVisible());
        const QFont shown = chooser(window).currentFont();
        EXPECT_EQ(shown.family(), "Liberation Serif");
        EXPECT_EQ(shown.pointSizeF(), 12);
        EXPECT_TRUE(shown.bold());
        EXPECT_TRUE(shown.italic());
        EXPECT_TRUE(shown.underline());
        EXPECT_FALSE(shown.strikeOut());
        EXPECT_EQ(colorCombo(window).currentText(), "Red");
        // Red is one of the sixteen standard colours, so no Custom entry is added and the count
        // stays 16.
        EXPECT_EQ(colorCombo(window).count(), 16);
    });
    // The script looks but presses no button, and a window that was not accepted counts as
    // cancelled.
    EXPECT_FALSE(dialog.showFont());
    EXPECT_EQ(host.shown, QStringList{"FontDialog"});
}

TEST_F(CommonDialogTest, AcceptingBringsBackWhatTheUserChose) {
    give(dialog, {"Liberation Sans", 8.25, false, false, false, false, QColor(255, 255, 0)});
    dialog.setFlags(0x8103);
    host.onNext("FontDialog", [](QDialog& window) {
        chooser(window).setCurrentFont(font("Liberation Mono", 14, true, false, true, true));
        QComboBox& colors = colorCombo(window);
        colors.setCurrentIndex(colors.findText("Teal"));
        click(window, "OkButton");
    });
    ASSERT_TRUE(dialog.showFont());
    expectProperties(dialog, {"Liberation Mono", 14, true, false, true, true, QColor(0, 128, 128)});
    // The flags are the caller's input and must come through an accepted dialog unchanged.
    EXPECT_EQ(dialog.flags(), 0x8103);
}

TEST_F(CommonDialogTest, TheWindowsSettersStandForTheUsersChoice) {
    host.onNext("FontDialog", [](QDialog& window) {
        // The cast to a reference throws if the host shows another kind of window, so the test
        // fails instead of going on with the wrong one.
        auto& fonts = dynamic_cast<FontDialogWindow&>(window);
        // Here the choice is made through the window's own setters instead of its child widgets,
        // and must come back just the same.
        fonts.setCurrentFont(font("Liberation Serif", 9.75, false, true, false, true));
        fonts.setCurrentColor(QColor(0, 0, 128));
        click(window, "OkButton");
    });
    ASSERT_TRUE(dialog.showFont());
    expectProperties(dialog,
                     {"Liberation Serif", 9.75, false, true, false, true, QColor(0, 0, 128)});
}

TEST_F(CommonDialogTest, CancellingLeavesEveryPropertyAsGiven) {
    const FontProperties given{"Arial", 9.75, true, false, true, false, QColor(12, 34, 56)};
    for (const char* how : {"button", "escape"}) {
        // Given afresh on each pass, so the escape case does not depend on what the button case
        // left behind.
        give(dialog, given);
        dialog.setFlags(0x8103);
        host.onNext("FontDialog", [how](QDialog& window) {
            // The font and the colour are both changed before cancelling; otherwise the test would
            // pass even if a cancelled choice were copied back.
            chooser(window).setCurrentFont(font("Liberation Mono", 20, false, true, false, true));
            colorCombo(window).setCurrentIndex(colorCombo(window).findText("Lime"));
            // Wrapped in std::string to compare the characters; comparing two char pointers would
            // compare addresses.
            if (std::string(how) == "button") {
                click(window, "CancelButton");
            } else {
                // Escape in Qt's own chooser cancels the whole window, not the chooser alone.
                auto* family = chooser(window).findChild<QLineEdit*>();
                ASSERT_NE(family, nullptr);
                // The key goes to a field deep inside the chooser, so the checks below prove that
                // it closed the outer window as rejected.
                QTest::keyClick(family, Qt::Key_Escape);
                EXPECT_FALSE(window.isVisible());
                EXPECT_EQ(window.result(), QDialog::Rejected);
            }
        });
        EXPECT_FALSE(dialog.showFont()) << how;
        expectProperties(dialog, given);
        EXPECT_EQ(dialog.flags(), 0x8103);
    }
}

TEST_F(CommonDialogTest, EnterInTheChooserAcceptsTheWholeDialog) {
    give(dialog, {"Liberation Sans", 12, false, false, false, false, QColor(0, 0, 0)});
    host.onNext("FontDialog", [](QDialog& window) {
        const QList<QLineEdit*> edits = chooser(window).findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 3);
        // The chooser's fields have no names to search for, so the size field is taken by
        // position; the check for "12" guards against a different order.
        QLineEdit* size = edits.at(2);
        ASSERT_EQ(size->text(), "12");
        size->selectAll();
        QTest::keyClicks(size, "16");
        // Return must both take over the 16 just typed and accept the outer window, without a
        // click on OkButton.
        QTest::keyClick(size, Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    });
    ASSERT_TRUE(dialog.showFont());
    EXPECT_DOUBLE_EQ(dialog.fontSize(), 16);
}

// Qt's chooser shows whole sizes and installed families only; what the user leaves alone comes
// back exactly.
TEST_F(CommonDialogTest, ValuesTheUserLeavesAloneSurviveExactly) {
    // Each size has a fraction that a whole-number list cannot show: 9.75 read back from the
    // chooser would return as a different size.
    const FontProperties cases[] = {
        {"Arial", 9.75, false, false, false, false, QColor(255, 255, 0)},
        {"Arial", 8.25, true, true, false, false, QColor(0, 0, 0)},
        {"Liberation Serif", 10.5, false, false, true, true, QColor(200, 100, 50)},
    };
    for (const FontProperties& p : cases) {
        give(dialog, p);
        host.onNext("FontDialog", [](QDialog& window) { click(window, "OkButton"); });
        ASSERT_TRUE(dialog.showFont());
        expectProperties(dialog, p);
    }
}

TEST_F(CommonDialogTest, ChangingOneStyleKeepsTheFractionalSizeAndTheFamily) {
    give(dialog, {"Arial", 9.75, false, false, false, false, QColor(255, 255, 0)});
    host.onNext("FontDialog", [](QDialog& window) {
        // Starts from the font the chooser shows, which may already differ from the one given.
        // Only underline is changed, so the dialog must tell that size and family were left alone
        // and return 9.75 and Arial.
        QFont changed = chooser(window).currentFont();
        changed.setUnderline(true);
        chooser(window).setCurrentFont(changed);
        click(window, "OkButton");
    });
    ASSERT_TRUE(dialog.showFont());
    expectProperties(dialog, {"Arial", 9.75, false, false, true, false, QColor(255, 255, 0)});
}

TEST_F(CommonDialogTest, ACustomTextColourComesFromTheColourDialog) {
    give(dialog, {"Liberation Sans", 12, false, false, false, false, QColor(0, 0, 0)});
    host.onNext("FontDialog", [this](QDialog& window) {
        // The colour script is queued from inside the font script, since the second dialog opens
        // only on the click below. That click returns after the colour dialog has closed, so the
        // combo can be checked straight away.
        host.onNext("ColorDialog", [](QDialog& picker) {
            auto* colors = picker.findChild<QColorDialog*>("ColorChooser");
            ASSERT_NE(colors, nullptr);
            // The colour dialog starts from the font dialog's present colour, here black.
            EXPECT_EQ(colors->currentColor(), QColor(0, 0, 0));
            colors->setCurrentColor(QColor(10, 20, 30));
            click(picker, "OkButton");
        });
        click(window, "CustomColor");
        EXPECT_EQ(colorCombo(window).currentText(), "Custom");
        // A second custom choice, cancelled, keeps the first.
        host.onNext("ColorDialog", [](QDialog& picker) {
            picker.findChild<QColorDialog*>("ColorChooser")->setCurrentColor(Qt::white);
            click(picker, "CancelButton");
        });
        click(window, "CustomColor");
        // Sixteen standard colours and one Custom entry make 17; the cancelled white adds no
        // entry.
        EXPECT_EQ(colorCombo(window).count(), 17);
        click(window, "OkButton");
    });
    ASSERT_TRUE(dialog.showFont());
    // Both colour dialogs were really shown, so the kept colour is due to the cancel and not to a
    // click that opened nothing.
    EXPECT_EQ(host.shown, (QStringList{"FontDialog", "ColorDialog", "ColorDialog"}));
    EXPECT_EQ(dialog.color(), QColor(10, 20, 30));
}

TEST_F(CommonDialogTest, AGivenColourOutsideTheSixteenIsOfferedAsCustom) {
    give(dialog, {"Liberation Sans", 12, false, false, false, false, QColor(1, 2, 3)});
    host.onNext("FontDialog", [](QDialog& window) {
        EXPECT_EQ(colorCombo(window).currentText(), "Custom");
        click(window, "OkButton");
    });
    ASSERT_TRUE(dialog.showFont());
    // Accepting without touching the combo returns the exact colour, not the nearest standard one.
    EXPECT_EQ(dialog.color(), QColor(1, 2, 3));
}

TEST_F(CommonDialogTest, TheColourDialogStartsFromTheColourAndReturnsTheChosenOne) {
    dialog.setColor(QColor(0, 0, 128));
    dialog.setFlags(1);
    host.onNext("ColorDialog", [](QDialog& window) {
        auto* colors = window.findChild<QColorDialog*>("ColorChooser");
        ASSERT_NE(colors, nullptr);
        EXPECT_EQ(colors->currentColor(), QColor(0, 0, 128));
        // Set through the window while the starting colour was read from the chooser inside it, so
        // both ways in are covered.
        dynamic_cast<ColorDialogWindow&>(window).setCurrentColor(QColor(0, 0, 255));
        click(window, "OkButton");
    });
    ASSERT_TRUE(dialog.showColor());
    EXPECT_EQ(dialog.color(), QColor(0, 0, 255));
    EXPECT_EQ(dialog.flags(), 1);
}

TEST_F(CommonDialogTest, CancellingTheColourDialogKeepsTheColour) {
    for (const char* how : {"button", "escape"}) {
        dialog.setColor(QColor(0, 0, 128));
        host.onNext("ColorDialog", [how](QDialog& window) {
            auto* colors = window.findChild<QColorDialog*>("ColorChooser");
            ASSERT_NE(colors, nullptr);
            // Red is chosen first, so the navy found afterwards shows that the cancel dropped it.
            colors->setCurrentColor(Qt::red);
            if (std::string(how) == "button") {
                click(window, "CancelButton");
            } else {
                // Escape goes to a field inside the chooser and must close the outer window, not
                // just the chooser.
                QTest::keyClick(colors->findChild<QLineEdit*>(), Qt::Key_Escape);
                EXPECT_FALSE(window.isVisible());
            }
        });
        EXPECT_FALSE(dialog.showColor()) << how;
        EXPECT_EQ(dialog.color(), QColor(0, 0, 128)) << how;
    }
}

TEST_F(CommonDialogTest, EnterInTheColourChooserAcceptsTheColour) {
    dialog.setColor(QColor(0, 0, 128));
    host.onNext("ColorDialog", [](QDialog& window) {
        auto* colors = window.findChild<QColorDialog*>("ColorChooser");
        ASSERT_NE(colors, nullptr);
        colors->setCurrentColor(QColor(0, 128, 0));
        // Return in one of the chooser's fields must accept the outer window with the green set
        // above.
        QTest::keyClick(colors->findChild<QLineEdit*>(), Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    });
    ASSERT_TRUE(dialog.showColor());
    EXPECT_EQ(dialog.color(), QColor(0, 128, 0));
}

} // namespace
} // namespace qb
