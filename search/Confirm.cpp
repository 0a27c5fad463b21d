#include "search/Confirm.h"

#include "platform/ControlLook.h"
#include "platform/Twips.h"

#include <QPushButton>
#include <QRadioButton>

namespace qb {
namespace {

constexpr int widthTwips = 4440;
constexpr int heightTwips = 2700;
constexpr int optionLeft = 240;
constexpr int optionTop = 180;
constexpr int optionStep = 360;
constexpr int optionWidth = 3960;
constexpr int optionHeight = 300;
constexpr QRect okPlace(1560, 2100, 1320, 420);

const QColor lightGrey(192, 192, 192);

} // namespace

Confirm::Confirm(QWidget* parent) : QDialog(parent) {
    setObjectName("Confirm");
    setWindowTitle(title);
    setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    look::colour(this, Qt::black, lightGrey);
    const QFont font = look::arial(8.25, true);
    for (int i = 0; i < options; ++i) {
        QRadioButton* option = new QRadioButton(captions[i], this);
        option->setObjectName(QStringLiteral("Option%1").arg(i));
        option->setGeometry(
            twips::rect(optionLeft, optionTop + i * optionStep, optionWidth, optionHeight));
        option->setFont(font);
        const qint16 reply = replies[i];
        connect(option, &QRadioButton::clicked, this, [this, reply] { reply_ = reply; });
        Option[i] = option;
    }
    Option[3]->setChecked(true);
    Command3D1 = new QPushButton(okCaption, this);
    Command3D1->setObjectName("Command3D1");
    Command3D1->setGeometry(
        twips::rect(okPlace.x(), okPlace.y(), okPlace.width(), okPlace.height()));
    Command3D1->setFont(font);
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
