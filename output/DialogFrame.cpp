#include "output/DialogFrame.h"

#include "core/CallingWindows.h"
#include "platform/CaptionBar.h"
#include "platform/ControlLook.h"
#include "platform/Twips.h"

#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qb::dialogframe {
namespace {

const QColor lightGrey(192, 192, 192);
const QColor navy(0, 0, 128);
constexpr int pictureSize = 24;

QPixmap blank() {
    QPixmap pixmap(pictureSize, pictureSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QWidget* build(QDialog& dialog, const CallingWindow& caller, const QString& caption,
               const QIcon& icon, CaptionBar*& captionBar) {
    dialog.setWindowTitle(caption);
    dialog.setFixedSize(twips::toPx(widthTwips), twips::toPx(heightTwips));
    dialog.move(caller.window.pos() + twips::point(rightOfCallerTwips, belowCallerTwips));
    auto* column = new QVBoxLayout(&dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    captionBar = new CaptionBar(&dialog);
    captionBar->setObjectName("vsInForm1");
    captionBar->setCaption(caption);
    captionBar->setIcon(icon);
    column->addWidget(captionBar);
    auto* surface = new QWidget(&dialog);
    surface->setObjectName("Surface");
    look::colour(surface, Qt::black, lightGrey);
    column->addWidget(surface, 1);
    return surface;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(geometry);
    b->setFont(look::arial(8.25, true));
    // Enter belongs to the text box; no button takes it on its own.
    b->setAutoDefault(false);
    return b;
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QString& caption,
                           QRect geometry, const QIcon& picture) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setText(caption);
    b->setGeometry(geometry);
    b->setFont(look::arial(8.25, true));
    b->setIcon(picture);
    b->setIconSize(QSize(pictureSize, pictureSize));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return b;
}

QIcon printerPicture() {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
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
    return QIcon(pixmap);
}

QIcon importPicture() {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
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
    return QIcon(pixmap);
}

QIcon rememberPicture() {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A folder with a pin in it.
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygon(
        {QPoint(1, 6), QPoint(8, 6), QPoint(10, 9), QPoint(22, 9), QPoint(22, 21), QPoint(1, 21)}));
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(QPoint(14, 7), 4, 4);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(14, 11, 14, 17);
    return QIcon(pixmap);
}

} // namespace qb::dialogframe
