#include "platform/widgets/CaptionBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace qb {

CaptionBar::CaptionBar(QWidget* window, Buttons buttons) : QWidget(window) {
    setObjectName("vsInForm1");
    const int height = buttons == Buttons::Six ? heightWithButtons : heightPlain;
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(2);

    icon_ = new QLabel(this);
    icon_->setObjectName("CaptionIcon");
    const int iconSize = height - 6;
    icon_->setFixedSize(iconSize, iconSize);
    icon_->setScaledContents(true);
    icon_->setCursor(Qt::PointingHandCursor);
    icon_->installEventFilter(this);
    row->addWidget(icon_);

    if (buttons == Buttons::Six) {
        for (int i = 0; i < 3; ++i) {
            row->addWidget(makeButton(0, i));
        }
    }
    title_ = new QLabel(this);
    title_->setObjectName("CaptionTitle");
    QFont font("Arial");
    font.setPointSizeF(15);
    title_->setFont(font);
    title_->setAlignment(Qt::AlignCenter);
    // The bar's width is the window's; the title adapts to it, never the other way round.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(pal);
    row->addWidget(title_, 1);
    if (buttons == Buttons::Six) {
        for (int i = 0; i < 3; ++i) {
            row->addWidget(makeButton(1, i));
        }
    }
    window->installEventFilter(this);
}

QToolButton* CaptionBar::makeButton(int group, int index) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString(group == 0 ? "FolderButton%1" : "WindowButton%1").arg(index));
    b->setFixedSize(34, 34);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, group, index] {
        if (group == 0) {
            emit folderButton(index);
        } else {
            emit windowButton(index);
        }
    });
    buttons_[group][index] = b;
    return b;
}

QString CaptionBar::caption() const {
    return title_->text();
}

void CaptionBar::setCaption(const QString& text) {
    title_->setText(text);
    fitTitle();
}

// The title is drawn in Arial 15 where it fits; a long one in a narrow window gets smaller.
void CaptionBar::fitTitle() {
    QFont font = title_->font();
    font.setPointSizeF(15);
    const int room = std::max(40, title_->width());
    while (font.pointSizeF() > 7 && QFontMetrics(font).horizontalAdvance(title_->text()) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    title_->setFont(font);
}

void CaptionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void CaptionBar::setIcon(const QIcon& icon) {
    icon_->setPixmap(icon.pixmap(32, 32));
}

void CaptionBar::setButtonPicture(int group, int index, const QIcon& picture) {
    if (QToolButton* b = button(group, index)) {
        b->setIcon(picture);
    }
}

QToolButton* CaptionBar::button(int group, int index) const {
    if (group < 0 || group > 1 || index < 0 || index > 2) {
        return nullptr;
    }
    return buttons_[group][index];
}

void CaptionBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, QColor(160, 160, 160));
    shade.setColorAt(1, QColor(128, 128, 128));
    p.fillRect(rect(), shade);
    p.setPen(QColor(224, 224, 224));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

bool CaptionBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == icon_ && event->type() == QEvent::MouseButtonPress) {
        emit aboutRequested();
        return true;
    }
    if (watched == parent() && event->type() == QEvent::WindowStateChange) {
        const bool minimized = window()->isMinimized();
        if (wasMinimized_ && !minimized) {
            emit reactivated();
        }
        wasMinimized_ = minimized;
    }
    return QWidget::eventFilter(watched, event);
}

void CaptionBar::mousePressEvent(QMouseEvent* event) {
    // The bar stands where the window's caption would be, so it moves the window as one does.
    if (event->button() == Qt::LeftButton && window()->windowHandle() != nullptr) {
        window()->windowHandle()->startSystemMove();
    }
    QWidget::mousePressEvent(event);
}

} // namespace qb
