/*
 * Lays out five radio buttons and an OK button from the parallel arrays of the header, where one
 * index links caption, name and reply. A click on an option records its reply at once; OK merely
 * closes the dialog. Closing it any other way overrides the record with the last option's reply,
 * 0.
 */
#include "search/Confirm.h"

#include "search/ChRemp.h"

#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace qb {
namespace {

constexpr int widthTwips = 4440;
constexpr int heightTwips = 2880;
constexpr int optionTop = 120;
constexpr int optionStep = 360;

} // namespace

Confirm::Confirm(QWidget* parent)
    : FormDialog(parent, {.name = "Confirm",
                          .title = title,
                          .widthTwips = widthTwips,
                          .heightTwips = heightTwips,
                          // Over the asking window's text, where the search dialog stands.
                          .leftTwips = ChRemp::leftTwips,
                          .topTwips = ChRemp::topTwips,
                          .icon = ":/app.ico"}) {
    using namespace form;
    std::vector<Control> controls;
    controls.reserve(options + 1);
    // Rows are 360 twips apart: option 0 stands at 120 and option 4 at 120 + 4 * 360 = 1560,
    // ending at 1860, just above the OK button at 2040.
    for (int i = 0; i < options; ++i) {
        controls.push_back({.member = Option[i],
                            .name = optionNames[i],
                            .caption = captions[i],
                            .at = {240, optionTop + i * optionStep, 3960, 300},
                            .font = bold8});
    }
    controls.push_back({.member = Command3D1,
                        .name = "Command3D1",
                        .caption = okCaption,
                        .at = {1560, 2040, 1320, 420},
                        .font = bold8});
    form_.add(controls);
    for (int i = 0; i < options; ++i) {
        const qint16 reply = replies[i];
        // clicked comes from the user and not from setChecked(), so wherever the code checks an
        // option it has to keep reply_ in step itself. The reply is captured by value because the
        // loop variable is gone when the click arrives.
        connect(Option[i], &QRadioButton::clicked, this, [this, reply] { reply_ = reply; });
    }
    // Index 3 gives reply 4, the value reply_ starts with; changing one means changing the other.
    Option[3]->setChecked(true);
    Command3D1->setDefault(true);
    connect(Command3D1, &QPushButton::clicked, this, &QDialog::accept);
    // Escape or the window's close button cannot leave the question open: they cancel the
    // replace, and the dialog shows that choice.
    connect(this, &QDialog::rejected, this, [this] {
        Option[options - 1]->setChecked(true);
        reply_ = replies[options - 1];
    });
}

} // namespace qb
