/*
 * Builds the common shell of the dialogs and the buttons on it. frame() stacks the caption bar
 * over a grey surface, and the surface it returns can serve as the parent for button() and
 * pictureButton(). Caption bar and surface follow a layout, but buttons sit at fixed rectangles in
 * pixels, whereas frame() takes twips. The widgets made here belong to their parent, which deletes
 * them.
 */
#include "folders/DialogLook.h"

#include "platform/ControlLook.h"
#include "platform/Twips.h"

#include <QDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb::look {

QWidget* frame(QDialog& dialog, QWidget* mainWindow, QSize sizeTwips, QPoint offsetTwips,
               QWidget* captionBar) {
    dialog.setFixedSize(twips::toPx(sizeTwips.width()), twips::toPx(sizeTwips.height()));
    if (mainWindow != nullptr) {
        dialog.move(mainWindow->pos() + twips::point(offsetTwips.x(), offsetTwips.y()));
    }
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(captionBar);
    auto* surface = new QWidget(&dialog);
    surface->setObjectName("Surface");
    colour(surface, Qt::black, lightGrey);
    // The stretch of 1 gives the surface the height that the caption bar leaves free.
    column->addWidget(surface, 1);
    return surface;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setFont(arial(8.25, true));
    // Enter belongs to the text box where there is one; no button takes it on its own.
    b->setAutoDefault(false);
    return b;
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           QRect geometry, const QIcon& picture) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setGeometry(geometry);
    b->setFont(arial(8.25, true));
    b->setIcon(picture);
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

QIcon backOutPicture() {
    QPixmap pixmap(32, 32);
    // A new pixmap's content is undefined until it is filled.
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
    // The brush is set only after the path is drawn; set earlier, it would also fill the area
    // inside the bend.
    p.setBrush(QColor(0, 0, 128));
    // Without a pen the head keeps its exact outline; the pen of width 4 would add 2 on each side.
    // The head's base at x = 13 covers the shaft's end at x = 11.
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(3, 9), QPoint(13, 1), QPoint(13, 17)}));
    return QIcon(pixmap);
}

} // namespace qb::look
