#include "search/SearchCont.h"

#include "platform/ControlLook.h"
#include "platform/Twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace qb {
namespace {

constexpr int widthTwips = 3600;
constexpr int heightTwips = 1320;
const QColor lightGrey(192, 192, 192);

} // namespace

SearchCont::SearchCont(QWidget* parent) : QDialog(parent) {
    setObjectName("SearchCont");
    setWindowTitle(title);
    setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    look::colour(this, Qt::black, lightGrey);
    const QFont font = look::arial(8.25, true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(twips::rect(240, 420, 480, 480));
    Image1->setPixmap(QIcon(":/continue.ico").pixmap(32, 32));
    Command3D1 = new QPushButton(continueCaption, this);
    Command3D1->setObjectName("Command3D1");
    Command3D1->setGeometry(twips::rect(960, 420, 1200, 480));
    Command3D1->setFont(font);
    Command3D1->setDefault(true);
    Command3D2 = new QPushButton(cancelCaption, this);
    Command3D2->setObjectName("Command3D2");
    Command3D2->setGeometry(twips::rect(2280, 420, 1080, 480));
    Command3D2->setFont(font);
    Command3D2->setAutoDefault(false);

    connect(Command3D1, &QPushButton::clicked, this, [this] {
        answer_ = 1;
        accept();
    });
    connect(Command3D2, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the window's close button stop, as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { answer_ = 0; });
}

} // namespace qb
