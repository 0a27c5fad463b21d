#pragma once

#include <QIcon>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

namespace qb {

// The caption bar drawn inside a window: its icon, its title and, for the main window, six numbered
// picture buttons in two groups (folder buttons on the left, window buttons on the right). A click
// on the icon is the about request; the window's return from the minimized state is the
// re-activation notice.
class CaptionBar : public QWidget {
    Q_OBJECT
public:
    enum class Buttons { None, Six };
    // The main window's bar holds 32-pixel pictures; a dialog's bar only its icon and title.
    static constexpr int heightWithButtons = 38;
    static constexpr int heightPlain = 22;

    explicit CaptionBar(QWidget* window, Buttons buttons = Buttons::None);

    QString caption() const;
    void setCaption(const QString& text);
    void setIcon(const QIcon& icon);
    // group 0: folder buttons, group 1: window buttons; index 0 to 2.
    void setButtonPicture(int group, int index, const QIcon& picture);
    QToolButton* button(int group, int index) const;

signals:
    void folderButton(int index);
    void windowButton(int index);
    void aboutRequested();
    void reactivated();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static void standFor(QWidget& window);
    QToolButton* makeButton(int group, int index);
    void fitTitle();
    void nameAfterTitle();

    QLabel* icon_;
    QLabel* title_;
    QToolButton* buttons_[2][3] = {};
    bool wasMinimized_ = false;
    std::optional<QPoint> pressedAt_; // where the left button went down, until a drag begins
    std::optional<QPoint> dragFrom_;  // the pointer's place in the window while it drags the bar
};

} // namespace qb
