#include "output/FeuilleImp.h"

#include "output/DialogFrame.h"
#include "platform/widgets/CaptionBar.h"
#include "platform/widgets/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace qb {

FeuilleImp::FeuilleImp(QWidget* parent, std::function<void()> cancel)
    : QWidget(parent, Qt::Window), cancel_(std::move(cancel)) {
    setObjectName("FeuilleImp");
    setWindowTitle(caption);
    // Whatever else is clicked while the pages are made waits: only printing can be stopped.
    setWindowModality(Qt::ApplicationModal);
    form::Form form(*this, widthTwips, heightTwips);
    vsInForm1 = form.captionBar();
    vsInForm1->setObjectName("vsInForm1");
    vsInForm1->setCaption(caption);
    vsInForm1->setIcon(dialogframe::printerPicture());
    using namespace form;
    const Control controls[] = {
        {.member = Abandon,
         .name = "Abandon",
         .caption = cancelCaption,
         .at = {4080, 75, 1080, 360},
         .font = bold8},
    };
    form.add(controls);
    connect(Abandon, &QPushButton::clicked, this, [this] { cancel_(); });
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FeuilleImp::showNow() {
    show();
    repaint();
}

void FeuilleImp::closeEvent(QCloseEvent* event) {
    // Closed by the window system while printing: the printing stops, the notice stays until the
    // theme is done.
    event->ignore();
    cancel_();
}

} // namespace qb
