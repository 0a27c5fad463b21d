/*
 * Renders the program's windows and collects the captions whose contrast is too low, for each
 * combination of palette and pixel ratio in the parameter list. The palette is set before any
 * window exists, and each dialog is measured from a callback registered before the click that
 * opens it. The faults gather in one list that must end empty, so a failure names every bad
 * caption at once instead of stopping at the first.
 */
#include "tests/support/Contrast.h"
#include "app/Feuille.h"
#include "macro/MacroEditor.h"
#include "macro/MacroText.h"
#include "output/FeuilleImp.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/SimpleCombo.h"
#include "search/Confirm.h"
#include "search/SearchCont.h"
#include "tests/support/ProgramFixture.h"
#include <QToolButton>

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <ostream>

namespace qb::test {
namespace {

// The palette a dark desktop theme gives the program: light text on dark faces, as Adwaita's
// dark variant does.
QPalette darkDesktop() {
    QPalette p;
    const QColor window(53, 53, 53);
    const QColor base(36, 36, 36);
    // By the WCAG formula this text on the window colour reaches about 10.5 to 1, well above the
    // 4.5 asked for. A fault in the dark runs therefore points to a colour set elsewhere, not to
    // this pair.
    const QColor text(238, 238, 236);
    const QColor off(145, 145, 145);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(64, 64, 64));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Light, QColor(90, 90, 90));
        p.setColor(group, QPalette::Midlight, QColor(75, 75, 75));
        p.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        p.setColor(group, QPalette::Dark, QColor(25, 25, 25));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(53, 132, 228));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, off);
    }
    // The loop above covers only the active and inactive groups, so the disabled one is set apart,
    // with dimmer text.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, off);
    }
    for (auto role : {QPalette::Window, QPalette::Button}) {
        p.setColor(QPalette::Disabled, role, window);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, base);
    return p;
}

struct Desktop {
    const char* name;
    bool dark;
    qreal pixelRatio;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Desktop& desktop, std::ostream* out) {
    *out << desktop.name;
}

// The desktop's palette, there before the program makes its first window.
class DesktopPalette : public testing::WithParamInterface<Desktop> {
protected:
    // Bases are constructed in the order they are listed, and ContrastTest lists this one before
    // ProgramFixture, so the palette is in place before the fixture is built.
    DesktopPalette() {
        if (GetParam().dark) {
            QApplication::setPalette(darkDesktop());
        }
    }
    // Runs after the fixture's destructor, bases being destroyed in reverse order. The application
    // object outlives each test, so a dark palette left here would spoil the next light run.
    ~DesktopPalette() { QApplication::setPalette(QApplication::style()->standardPalette()); }
};

// Every caption of the main window and of its dialogs reads at 4.5:1 or more
// against what it is drawn on, under the desktop's default palette and a dark one, at one and two
// device pixels to a pixel.
class ContrastTest : public DesktopPalette, public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "fruit", 2, "banana note"}});
        data.writeFolder("Old", {"one"});
    }
};

// The least ratio WCAG level AA asks of normal-size text.
constexpr double readable = 4.5;

// What a picture of the window shows below the ratio, named after the window.
QStringList unreadable(QWidget& window) {
    QStringList faults = captionsBelow(window, readable, DesktopPalette::GetParam().pixelRatio);
    for (QString& fault : faults) {
        fault.prepend(window.objectName() + ": ");
    }
    return faults;
}

TEST_P(ContrastTest, EveryCaptionOfTheMainWindowAndItsDialogsIsReadable) {
    QStringList faults;
    // Registered before start(), because this dialog opens during it.
    dialogs.onNext("Salut", [&](QDialog& d) {
        faults << unreadable(d);
        click(d, "Command3D2");
    });
    ASSERT_TRUE(start());
    faults << unreadable(window());
    // A theme shown enables the note commands.
    window().Liste->editField()->setText("Apple");
    QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    faults << unreadable(window());

    // Each dialog is measured as it opens, then closed as its user would.
    const struct {
        // With a null closedBy the callback clicks nothing, and the closing is left to the dialog
        // host.
        QAbstractButton* opens;
        const char* dialog;
        const char* closedBy;
    } opened[] = {
        {window().Imprimer, "IMPRIM", "AnnulerImp"},
        {window().Importer, "Import", nullptr},
        {window().Chercher, "ChRemp", nullptr},
        {window().OpenVocal, "Wave", "Quit"},
        {window().vsInForm1->button(0, 0), "Newf", nullptr},
        {window().vsInForm1->button(0, 1), "OpenDos", nullptr},
    };
    for (const auto& row : opened) {
        // A dialog that never opened would add no faults and so pass unseen; this flag, set by the
        // callback during the click, rules that out.
        bool shown = false;
        dialogs.onNext(row.dialog, [&](QDialog& d) {
            shown = true;
            faults << unreadable(d);
            if (row.closedBy != nullptr) {
                click(d, row.closedBy);
            }
        });
        row.opens->click();
        EXPECT_TRUE(shown) << row.dialog;
    }
    // Chosen before the click further down, which leads on to the confirmation. SetUp wrote the
    // folder "Old" for this step.
    pickFolderToDelete("Old.dat");
    bool deleting = false;
    dialogs.onNext("Suppression", [&](QDialog& d) {
        deleting = true;
        faults << unreadable(d);
    });
    window().vsInForm1->button(0, 2)->click();
    EXPECT_TRUE(deleting);

    window().vsInForm1->button(1, 2)->click();
    // This window is reached through the program rather than a dialog callback, so it is measured
    // after the click has returned and then hidden by hand.
    MacroText* macro = program().macroEditor().window();
    ASSERT_NE(macro, nullptr);
    faults << unreadable(*macro);
    macro->hide();
    EXPECT_EQ(faults, QStringList());
}

// These windows are built directly, without starting the program, and are measured without being
// opened by a button.
TEST_P(ContrastTest, EveryCaptionOfTheWindowsMadeApartIsReadable) {
    Confirm confirm;
    SearchCont searchCont;
    FeuilleImp printing(nullptr, [] {});
    QStringList faults;
    for (QWidget* w : std::initializer_list<QWidget*>{&confirm, &searchCont, &printing}) {
        faults << unreadable(*w);
    }
    EXPECT_EQ(faults, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Desktops, ContrastTest,
                         testing::Values(Desktop{"Default", false, 1},
                                         Desktop{"Default2x", false, 2}, Desktop{"Dark", true, 1},
                                         Desktop{"Dark2x", true, 2}),
                         [](const testing::TestParamInfo<Desktop>& desktop) {
                             // Becomes part of the test's name, so the names in the list may hold
                             // only letters, digits and underscores, and no two may be alike.
                             return std::string(desktop.param.name);
                         });

} // namespace
} // namespace qb::test
