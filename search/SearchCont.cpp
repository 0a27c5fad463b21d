/*
 * Asks a yes-or-no question in a small window and turns the way it closes into the number that
 * answer() returns. The first button stores 1 and accepts. The second button, Escape and the close
 * button all end in the rejected signal, whose handler stores 0.
 */
#include "search/SearchCont.h"

#include "search/ChRemp.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace qb {
namespace {

constexpr int widthTwips = 3600;
constexpr int heightTwips = 1320;

} // namespace

SearchCont::SearchCont(QWidget* parent)
    : FormDialog(parent, {.name = "SearchCont",
                          .title = title,
                          .widthTwips = widthTwips,
                          .heightTwips = heightTwips,
                          // Over the asking window's text, where the search dialog stands.
                          .leftTwips = ChRemp::leftTwips,
                          .topTwips = ChRemp::topTwips,
                          .icon = ":/app.ico"}) {
    using namespace form;
    const Control controls[] = {
        {.member = Image1,
         .name = "Image1",
         .at = {240, 240, 480, 480},
         .accessibleName = "Continue the search?"},
        {.member = Command3D1,
         .name = "Command3D1",
         .caption = continueCaption,
         .at = {960, 240, 1200, 480},
         .font = bold8},
        {.member = Command3D2,
         .name = "Command3D2",
         .caption = cancelCaption,
         .at = {2280, 240, 1080, 480},
         .font = bold8},
    };
    // The header gives the three pointers no initial value, so they can be used only after this
    // call.
    form_.add(controls);
    Image1->setPixmap(QIcon(":/continue.ico").pixmap(32, 32));
    Command3D1->setDefault(true);

    connect(Command3D1, &QPushButton::clicked, this, [this] {
        answer_ = 1;
        accept();
    });
    // reject() emits rejected, so the handler below sets the 0 for this button too. A window shown
    // again after a Continue thus loses its old 1.
    connect(Command3D2, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the window's close button stop, as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { answer_ = 0; });
}

} // namespace qb
