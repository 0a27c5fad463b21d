#include "output/FeuilleImp.h"

#include "output/DialogFrame.h"
#include "platform/CaptionBar.h"
#include "platform/ControlLook.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace qb {

FeuilleImp::FeuilleImp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FeuilleImp");
    setWindowTitle(caption);
    setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    vsInForm1 = new CaptionBar(this);
    vsInForm1->setObjectName("vsInForm1");
    vsInForm1->setCaption(caption);
    vsInForm1->setIcon(dialogframe::printerPicture());
    column->addWidget(vsInForm1);
    auto* surface = new QWidget(this);
    look::colour(surface, Qt::black, QColor(192, 192, 192));
    column->addWidget(surface, 1);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FeuilleImp::showNow() {
    show();
    repaint();
}

} // namespace qb
