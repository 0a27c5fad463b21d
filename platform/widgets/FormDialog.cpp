/*
 * Sets up a dialog window from a design, with its caption bar taken from form_, and separately
 * draws a 32 by 32 icon for back-out buttons.
 */
#include "platform/widgets/FormDialog.h"

#include "platform/widgets/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qb {

FormDialog::FormDialog(QWidget* mainWindow, const Design& design)
    : QDialog(mainWindow), form_(*this, design.widthTwips, design.heightTwips) {
    setObjectName(design.name);
    setWindowTitle(design.title);
    CaptionBar* bar = form_.captionBar();
    bar->setObjectName(design.captionBarName);
    if (design.titleOnCaptionBar) {
        bar->setCaption(design.title);
    }
    bar->setIcon(QIcon(design.icon));
    if (mainWindow != nullptr) {
        // Integer division by 15 drops the remainder: 1500 and 310 twips place the dialog 100 px
        // right of and 20 px below the main window's position.
        move(mainWindow->pos() + twips::point(design.leftTwips, design.topTwips));
    }
}

QIcon FormDialog::backOutPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A bent arrow turning back to the left.
    QPainterPath path;
    path.moveTo(26, 26);
    path.lineTo(26, 14);
    path.quadTo(26, 9, 21, 9);
    path.lineTo(11, 9);
    p.setPen(QPen(QColor(0, 0, 128), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setBrush(QColor(0, 0, 128));
    p.setPen(Qt::NoPen);
    // The head reaches back to x = 13, past the shaft's end at 11, so no gap shows.
    p.drawPolygon(QPolygon({QPoint(3, 9), QPoint(13, 1), QPoint(13, 17)}));
    return QIcon(pixmap);
}

} // namespace qb
