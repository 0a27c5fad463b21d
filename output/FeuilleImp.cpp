#include "output/FeuilleImp.h"

#include "output/DialogFrame.h"
#include "platform/CaptionBar.h"
#include "platform/Form.h"

#include <QGuiApplication>
#include <QScreen>

namespace qb {

FeuilleImp::FeuilleImp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("FeuilleImp");
    setWindowTitle(caption);
    const form::Form form(*this, widthTwips, heightTwips);
    vsInForm1 = form.captionBar();
    vsInForm1->setObjectName("vsInForm1");
    vsInForm1->setCaption(caption);
    vsInForm1->setIcon(dialogframe::printerPicture());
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
