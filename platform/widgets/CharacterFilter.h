#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace qb {

// Keeps the characters a text box refuses out of it, whether typed or pasted (Shift+Insert, the
// middle button, a drop). Typed Ctrl chords are refused too, as the control characters they
// stand for. Backspace, Enter and the focus keys are left to the box.
class CharacterFilter : public QObject {
    Q_OBJECT
public:
    CharacterFilter(QLineEdit& edit, std::function<bool(QChar)> accepts);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stripRefused();

    QLineEdit& edit_;
    std::function<bool(QChar)> accepts_;
};

} // namespace qb
