/*
 * Guards a line edit at two points: refused key presses are swallowed before the box sees them,
 * and edits that arrive another way are cleaned afterwards. Both ask the same predicate. The edit
 * is the filter's parent, so it deletes the filter with itself.
 */
#include "platform/widgets/CharacterFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace qb {

CharacterFilter::CharacterFilter(QLineEdit& edit, std::function<bool(QChar)> accepts)
    : QObject(&edit), edit_(edit), accepts_(std::move(accepts)) {
    edit.installEventFilter(this);
    connect(&edit, &QLineEdit::textEdited, this, &CharacterFilter::stripRefused);
}

bool CharacterFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &edit_ || event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Keys that produce no text, such as the arrows, have nothing to test.
    if (key->text().isEmpty()) {
        return false;
    }
    const QString typed = key->text();
    // True swallows the key; one refused character is enough to drop the whole press.
    return key->modifiers().testFlag(Qt::ControlModifier) ||
           !std::all_of(typed.begin(), typed.end(), accepts_);
}

void CharacterFilter::stripRefused() {
    const QString text = edit_.text();
    const qsizetype cursor = edit_.cursorPosition();
    QString kept;
    kept.reserve(text.size());
    qsizetype keptBeforeCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (accepts_(text.at(i))) {
            kept.append(text.at(i));
            // With only digits accepted, "1a2b" and the cursor at 3 become "12" and 2.
            keptBeforeCursor += i < cursor ? 1 : 0;
        }
    }
    if (kept != text) {
        // setText does not emit textEdited, so this slot is not re-entered, but it moves the
        // cursor to the end.
        edit_.setText(kept);
        edit_.setCursorPosition(int(keptBeforeCursor));
    }
}

} // namespace qb
