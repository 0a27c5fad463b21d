#include "themes/AbstractView.h"

#include "platform/widgets/BoundText.h"
#include "themes/CurrentTheme.h"

#include <QSignalBlocker>

namespace qb {

AbstractView::AbstractView(CurrentTheme& current, BoundText& details)
    : current_(current), details_(details) {
    connect(&current, &CurrentTheme::abstractChanged, this, &AbstractView::show);
    connect(&details, &QPlainTextEdit::textChanged, this, [this] {
        typing_ = true;
        current_.editAbstract(details_.toPlainText());
        typing_ = false;
    });
    show(current.abstract());
}

void AbstractView::show(const QString& text) {
    // What the user typed is the draft already; showing it again would move the caret.
    if (typing_) {
        return;
    }
    const QSignalBlocker typing(&details_);
    details_.setPlainText(text);
}

} // namespace qb
