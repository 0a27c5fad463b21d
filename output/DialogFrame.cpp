#include "output/DialogFrame.h"

#include <QPainter>
#include <QPixmap>

namespace qb::dialogframe {
namespace {

const QColor navy(0, 0, 128);
constexpr int pictureSize = 32;
// The pictures are drawn on a grid of 24 and scaled to their size.
constexpr double grid = 24;

// A picture on a transparent ground, drawn by draw on the grid and scaled to its size.
template <class Draw> QIcon picture(Draw draw) {
    QPixmap pixmap(pictureSize, pictureSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.scale(pictureSize / grid, pictureSize / grid);
    draw(p);
    p.end();
    return QIcon(pixmap);
}

} // namespace

QIcon printerPicture() {
    return picture([](QPainter& p) {
        // A sheet coming out of a printer.
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(7, 1, 10, 9);
        p.setBrush(QColor(128, 128, 128));
        p.drawRect(2, 9, 20, 9);
        p.setBrush(Qt::white);
        p.drawRect(6, 15, 12, 8);
        p.setPen(navy);
        p.drawLine(8, 18, 16, 18);
        p.drawLine(8, 20, 14, 20);
        p.setPen(QColor(0, 255, 0));
        p.drawPoint(19, 11);
    });
}

QIcon importPicture() {
    return picture([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // A page with an arrow going into it.
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(9, 2, 13, 19);
        p.setPen(navy);
        for (int y = 6; y <= 17; y += 3) {
            p.drawLine(12, y, 19, y);
        }
        p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(1, 12, 9, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygon({QPoint(13, 12), QPoint(8, 7), QPoint(8, 17)}));
    });
}

QIcon rememberPicture() {
    return picture([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // A folder with a pin in it.
        p.setPen(Qt::black);
        p.setBrush(QColor(255, 255, 0));
        p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(8, 6), QPoint(10, 9), QPoint(22, 9),
                                QPoint(22, 21), QPoint(1, 21)}));
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(QPoint(14, 7), 4, 4);
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(14, 11, 14, 17);
    });
}

} // namespace qb::dialogframe
