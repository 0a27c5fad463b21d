/*
 * Lays the prompt out from one table of controls and turns the way it ends into a folder name. The
 * Create button and Return in the text line both run create, which stores the text and accepts; a
 * rejection empties the stored name instead. The name is not checked here, so that is left to
 * whoever reads it after the dialog has ended.
 */
#include "folders/Newf.h"

#include "platform/widgets/Panel3D.h"

#include <QLineEdit>
#include <QPushButton>

namespace qb {

Newf::Newf(QWidget* mainWindow)
    : FormDialog(mainWindow, {.name = "Newf",
                              .title = caption,
                              .widthTwips = widthTwips,
                              .heightTwips = heightTwips,
                              .leftTwips = leftTwips,
                              .topTwips = topTwips,
                              .icon = ":/folder_new.ico"}) {
    vsInForm1 = form_.captionBar();
    using namespace form;
    const Control controls[] = {
        {.member = Panel3D1,
         .name = "Panel3D1",
         .caption = prompt,
         .at = {400, 0, 2475, 615},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = Texte1,
         .name = "Texte1",
         .at = {3800, 120, 2655, 375},
         .font = bold9,
         .fore = QColor(0, 0, 128),
         .back = QColor(0, 255, 255),
         .accessibleName = "Folder name"},
        {.member = Command3D2,
         .name = "Command3D2",
         .caption = createCaption,
         .at = {6800, 120, 735, 375},
         .font = bold8},
        {.member = Command3D1,
         .name = "Command3D1",
         .caption = cancelCaption,
         .at = {7800, 120, 735, 375},
         .font = bold8},
    };
    // The connections below use the member pointers, which nothing else in this constructor sets,
    // so the controls have to be added first.
    form_.add(controls);

    connect(Command3D2, &QPushButton::clicked, this, &Newf::create);
    connect(Texte1, &QLineEdit::returnPressed, this, &Newf::create);
    connect(Command3D1, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the window system's close also cancel.
    connect(this, &QDialog::rejected, this, [this] { folderName_.clear(); });
    Texte1->setFocus();
}

// Create on an empty line also accepts, with an empty name: folderName() then looks as it does
// after a cancel, and only the dialog's result tells the two apart.
void Newf::create() {
    // Stored before accept(), whose signals may already lead a listener to read the name.
    folderName_ = Texte1->text();
    accept();
}

} // namespace qb
