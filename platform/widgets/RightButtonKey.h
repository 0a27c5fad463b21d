#pragma once

#include <QObject>

class QWidget;

namespace qb {

// Gives the keyboard the commands a control takes from its right mouse button: the context-menu
// key and Shift+F10, pressed while the control has the focus, press its right button.
class RightButtonKey : public QObject {
    Q_OBJECT
public:
    explicit RightButtonKey(QWidget& control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressRightButton();

    QWidget& control_;
};

} // namespace qb
