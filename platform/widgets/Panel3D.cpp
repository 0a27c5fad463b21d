/*
 * Draws the raised panel and the captioned frame; the panel leaves its text to QLabel, while the
 * frame paints its own.
 */
#include "platform/widgets/Panel3D.h"

#include <QPainter>

namespace qb {

Panel3D::Panel3D(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setAutoFillBackground(true);
}

Frame3D::Frame3D(const QString& caption, QWidget* parent) : QFrame(parent), caption_(caption) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
}

void Frame3D::setCaption(const QString& caption) {
    caption_ = caption;
    // The caption is drawn by hand, so a new one appears only after a repaint.
    update();
}

void Frame3D::paintEvent(QPaintEvent* event) {
    // The border goes first, so that the caption is drawn over it.
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect().adjusted(6, 2, -6, 0), Qt::AlignTop | Qt::AlignLeft, caption_);
}

} // namespace qb
