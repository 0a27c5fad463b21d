#include "platform/printing/PrintControl.h"
#include "tests/support/ThemeProgramFixture.h"

#include <QPrintDialog>
#include <QPrinter>

namespace qb::test {
namespace {

// The printer's orientation belongs to the machine: printing turns it to portrait, and Quit puts
// back the one found at start-up, whatever the printer dialog chose since.
class PrintOrientationTest : public ThemeProgramFixture {
protected:
    void SetUp() override { writeThreeThemes(data); }
    PrintControl& printer() { return program().printer(); }
};

TEST_F(PrintOrientationTest, QuitPutsBackTheOrientationFoundAtStart) {
    for (const QPageLayout::Orientation atStart : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        for (const bool chosen : {false, true}) {
            SCOPED_TRACE(testing::Message() << atStart << (chosen ? " landscape chosen" : ""));
            program_ = std::make_unique<MainProgram>(
                Services{clock, dialogs, files},
                Paths{QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()});
            printer().usePdfDirectory(data.printed());
            printer().setOrientation(atStart);
            ASSERT_TRUE(start());
            enter("Apple");
            // Printed as it is, or landscape chosen in the printer dialog and the printing
            // cancelled.
            dialogs.onNext("IMPRIM", [chosen](QDialog& d) {
                if (chosen) {
                    click(d, "ChConfig");
                }
                click(d, chosen ? "AnnulerImp" : "Command3D1");
            });
            if (chosen) {
                dialogs.onNext("PrintDialog", [](QDialog& d) {
                    dynamic_cast<QPrintDialog&>(d).printer()->setPageOrientation(
                        QPageLayout::Landscape);
                    d.accept();
                });
            }
            window().Imprimer->click();
            EXPECT_EQ(barre(), chosen ? "Printing cancelled." : "End of printing.");
            EXPECT_EQ(printer().orientation(),
                      chosen ? QPageLayout::Landscape : QPageLayout::Portrait);
            program().quit();
            EXPECT_EQ(printer().orientation(), atStart);
        }
    }
}

} // namespace
} // namespace qb::test
