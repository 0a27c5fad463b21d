#include "platform/widgets/CaptionBar.h"

#include "platform/widgets/Accessible.h"

#include <QApplication>
#include <QDialog>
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
    accessible::setRole(*this, QAccessible::TitleBar);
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
    // Black reads on both shades of the bar (5.3:1 on the darker), where white fell to 2.6:1.
    QPalette pal = title_->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    title_->setPalette(pal);
    row->addWidget(title_, 1);
    if (buttons == Buttons::Six) {
        for (int i = 0; i < 3; ++i) {
            row->addWidget(makeButton(1, i));
        }
    }
    window->installEventFilter(this);
    standFor(*window);
}

// The bar is the window's title bar: the window system draws none of its own above it, and a
// screen reader hears a window that is not a dialog as a window, not as a pane.
void CaptionBar::standFor(QWidget& window) {
    window.setWindowFlag(Qt::FramelessWindowHint);
    if (qobject_cast<QDialog*>(&window) == nullptr) {
        accessible::setRole(window, QAccessible::Window);
    }
}

QToolButton* CaptionBar::makeButton(int group, int index) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString(group == 0 ? "FolderButton%1" : "WindowButton%1").arg(index));
    b->setFixedSize(34, 34);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    // Reached by Tab like any button, and pressed with the space bar.
    b->setFocusPolicy(Qt::TabFocus);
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
    nameAfterTitle();
    fitTitle();
}

// The title is drawn in Arial 15 where it fits; a long one in a narrow window gets smaller. A
// hidden bar has no width of its own yet: it fits its title when shown, so that no font is set up
// for sizes its first showing never draws.
void CaptionBar::fitTitle() {
    if (!isVisible()) {
        return;
    }
    QFont font = title_->font();
    font.setPointSizeF(15);
    const int room = std::max(40, title_->width());
    while (font.pointSizeF() > 7 && QFontMetrics(font).horizontalAdvance(title_->text()) > room) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    title_->setFont(font);
}

// The bar is heard by the title it shows; a bar showing none, by its window's.
void CaptionBar::nameAfterTitle() {
    const bool untitled = title_->text().isEmpty();
    setAccessibleName(untitled ? window()->windowTitle() : title_->text());
    // A bar that shows no caption is read by the window's title there too; one that shows a
    // caption is read by it, following each change.
    title_->setAccessibleName(untitled ? window()->windowTitle() : QString());
}

void CaptionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTitle();
}

void CaptionBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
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
    if (watched == parent() && event->type() == QEvent::WindowTitleChange) {
        nameAfterTitle();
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
    dragFrom_.reset();
    pressedAt_.reset();
    if (event->button() == Qt::LeftButton) {
        pressedAt_ = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void CaptionBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->globalPosition().toPoint();
    // The bar is the window's title bar, so the window system moves the window, snapping it as it
    // does any other; where it cannot, the drag moves the window here. Only a drag moves it: a
    // press alone is left to the clicks, so that a double click reaches the bar.
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (at - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        QWindow* handle = window()->windowHandle();
        if (handle == nullptr || !handle->startSystemMove()) {
            dragFrom_ = *pressedAt_ - window()->frameGeometry().topLeft();
        }
        pressedAt_.reset();
    }
    if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
        window()->move(at - *dragFrom_);
    }
    QWidget::mouseMoveEvent(event);
}

void CaptionBar::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

void CaptionBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // As on any title bar: a window that can change its size is maximized or brought back.
    QWidget* shown = window();
    if (event->button() == Qt::LeftButton && shown->minimumSize() != shown->maximumSize()) {
        if (shown->isMaximized()) {
            shown->showNormal();
        } else {
            shown->showMaximized();
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace qb
