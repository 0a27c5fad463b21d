#include "folders/Newf.h"

#include "folders/DialogLook.h"
#include "platform/CaptionBar.h"
#include "platform/Panel3D.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QPushButton>

namespace qb {

Newf::Newf(QWidget* mainWindow) : QDialog(mainWindow) {
    setObjectName("Newf");
    setWindowTitle(caption);
    vsInForm1 = new CaptionBar(this);
    vsInForm1->setCaption(caption);
    vsInForm1->setIcon(QIcon(":/folder_new.ico"));
    QWidget* surface =
        look::frame(*this, mainWindow, {widthTwips, heightTwips}, {leftTwips, topTwips}, vsInForm1);
    using twips::rect;

    Panel3D1 = new Panel3D(prompt, surface);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setGeometry(rect(400, 0, 2475, 615));
    Panel3D1->setFont(look::arial(8.25, true));
    look::colour(Panel3D1, Qt::black, look::lightGrey);

    Texte1 = new QLineEdit(surface);
    Texte1->setObjectName("Texte1");
    Texte1->setGeometry(rect(3800, 120, 2655, 375));
    Texte1->setFont(look::arial(9.75, true));
    look::colour(Texte1, QColor(0, 0, 128), QColor(0, 255, 255));

    Command3D2 = look::button(surface, "Command3D2", createCaption, rect(6800, 120, 735, 375));
    Command3D1 = look::button(surface, "Command3D1", cancelCaption, rect(7800, 120, 735, 375));

    connect(Command3D2, &QPushButton::clicked, this, &Newf::create);
    connect(Texte1, &QLineEdit::returnPressed, this, &Newf::create);
    connect(Command3D1, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the window system's close also cancel.
    connect(this, &QDialog::rejected, this, [this] { folderName_.clear(); });
    Texte1->setFocus();
}

void Newf::create() {
    folderName_ = Texte1->text();
    accept();
}

} // namespace qb
