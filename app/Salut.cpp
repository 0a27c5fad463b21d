/*
 * Builds a fixed-size dialog: a caption bar on top and, under it, a grey surface that draws one
 * line and carries a title panel and a single button. The constructor does all the setting up, and
 * the button's click then ends the dialog through accept. The widgets hang from the dialog or the
 * surface, so Qt deletes them with it.
 */
#include "app/Salut.h"

#include "app/StartPictures.h"
#include "core/Texts.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/ControlLook.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/Twips.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qb {
namespace {

// The window's own surface, with the green line under the title.
class SalutSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(QColor(0, 255, 0), 2));
        // The ends lie outside the window, which is 4485 twips wide, so clipping leaves a line
        // from edge to edge.
        p.drawLine(twips::point(-285, 1080), twips::point(6435, 1080));
    }
};

} // namespace

Salut::Salut(QWidget* parent) : QDialog(parent) {
    setObjectName("Salut");
    setWindowTitle(texts::title);
    const QSize size(twips::toPx(widthTwips), twips::toPx(heightTwips));
    setFixedSize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move((s.width() - size.width()) / 2, (s.height() - size.height()) / 2);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new CaptionBar(this);
    bar->setCaption(texts::title);
    bar->setIcon(startPicture(StartPicture::App));
    column->addWidget(bar);
    auto* surface = new SalutSurface(this);
    // Black on the light grey, whatever the desktop's text colour.
    look::colour(surface, Qt::black, QColor(192, 192, 192));
    // The stretch of 1 gives the surface all the height the bar leaves; its children are placed
    // from its own corner, below the bar.
    column->addWidget(surface, 1);

    auto* title = new Panel3D(texts::title, surface);
    title->setObjectName("Panel3D1");
    title->setGeometry(twips::rect(600, 120, 3015, 615));
    QFont f("Arial");
    f.setPointSizeF(12);
    f.setBold(true);
    title->setFont(f);

    auto* go = new QPushButton("Continue", surface);
    go->setObjectName("Command3D2");
    go->setGeometry(twips::rect(2595, 1800, 1380, 850));
    go->setIcon(startPicture(StartPicture::Continue));
    go->setIconSize(QSize(32, 32));
    // As the default button it also answers the Enter key.
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace qb
