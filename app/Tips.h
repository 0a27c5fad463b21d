#pragma once

#include <QHash>
#include <QObject>

namespace qb {

class Feuille;
class StatusLine;

// The pointer tips of the main window: moving the pointer over an enabled command names it in the
// status line. After a theme command the tips of the three theme buttons are held back, so its
// message stays readable, until the pointer passes over the bare window.
class Tips : public QObject {
    Q_OBJECT
public:
    Tips(Feuille& window, StatusLine& status);

    bool tipHold() const { return tipHold_; }
    void holdThemeTips() { tipHold_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tip {
        QString text;
        bool held;    // not shown while the theme tips are held back
        bool onPress; // shown when a button is pressed rather than on movement
    };
    void overBackground(QObject* watched, QEvent* event);

    Feuille& window_;
    StatusLine& status_;
    QHash<QObject*, Tip> tips_;
    bool tipHold_ = false;
};

} // namespace qb
