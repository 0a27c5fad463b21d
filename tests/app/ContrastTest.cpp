#include "tests/support/Contrast.h"
#include "app/Feuille.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"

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

void PrintTo(const Desktop& desktop, std::ostream* out) {
    *out << desktop.name;
}

// The desktop's palette, there before the program makes its first window.
class DesktopPalette : public testing::WithParamInterface<Desktop> {
protected:
    DesktopPalette() {
        if (GetParam().dark) {
            QApplication::setPalette(darkDesktop());
        }
    }
    ~DesktopPalette() { QApplication::setPalette(QApplication::style()->standardPalette()); }
};

// Every caption of the main window and of the print and import dialogs reads at 4.5:1 or more
// against what it is drawn on, under the desktop's default palette and a dark one, at one and two
// device pixels to a pixel.
class ContrastTest : public DesktopPalette, public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "fruit", 2, "banana note"}});
    }
};

constexpr double readable = 4.5;

TEST_P(ContrastTest, EveryCaptionOfTheMainWindowAndItsDialogsIsReadable) {
    ASSERT_TRUE(start());
    EXPECT_EQ(captionsBelow(window(), readable, GetParam().pixelRatio), QStringList());
    // A theme shown enables the note commands.
    window().Liste->editField()->setText("Apple");
    QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    EXPECT_EQ(captionsBelow(window(), readable, GetParam().pixelRatio), QStringList());
    bool printing = false;
    dialogs.onNext("IMPRIM", [&](QDialog& d) {
        printing = true;
        EXPECT_EQ(captionsBelow(d, readable, GetParam().pixelRatio), QStringList());
        click(d, "AnnulerImp");
    });
    window().Imprimer->click();
    EXPECT_TRUE(printing);

    // The import dialog's drive box keeps its own colours on its face.
    bool importing = false;
    dialogs.onNext("Import", [&](QDialog& d) {
        importing = true;
        EXPECT_EQ(captionsBelow(d, readable, GetParam().pixelRatio), QStringList());
    });
    window().Importer->click();
    EXPECT_TRUE(importing);
}

INSTANTIATE_TEST_SUITE_P(Desktops, ContrastTest,
                         testing::Values(Desktop{"Default", false, 1},
                                         Desktop{"Default2x", false, 2}, Desktop{"Dark", true, 1},
                                         Desktop{"Dark2x", true, 2}),
                         [](const testing::TestParamInfo<Desktop>& desktop) {
                             return std::string(desktop.param.name);
                         });

} // namespace
} // namespace qb::test
