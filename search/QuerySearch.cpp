#include "search/QuerySearch.h"

#include "platform/clock/Timer.h"
#include "platform/widgets/CharacterFilter.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "search/AbstractQuery.h"
#include "themes/CurrentTheme.h"
#include "themes/SearchPanel.h"
#include "themes/SearchResult.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qb {

QuerySearch::QuerySearch(ThemeView& view, ThemeStore& store, ThemeSelection& selection,
                         CurrentTheme& current)
    : view_(view), store_(store), selection_(selection), current_(current),
      sql_(view.searchPanel.sql()) {
    new CharacterFilter(sql_, &AbstractQuery::acceptsCharacter);
    sql_.installEventFilter(this);
}

bool QuerySearch::eventFilter(QObject* watched, QEvent* event) {
    // Nothing but the box itself is looked at here: events still come while the window closes.
    if (watched == &sql_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            run();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void QuerySearch::run() {
    if (current_.count() <= 0) {
        return;
    }
    const AbstractQuery query(sql_.text());
    store_.search(query.recordSource());
    if (!store_.hasCurrent()) {
        nothingFound();
        return;
    }

    // The theme shown is current like any other: leaving the editor saves its note.
    selection_.showCurrentRecord();
    view_.status.say(contented);
    view_.searchPanel.showResult(store_.result());
}

// The previous note stays on screen, disabled, until a theme is loaded again.
void QuerySearch::nothingFound() {
    current_.refuse();
    view_.status.say(fruitless);
    view_.liste.setText({});
    view_.searchPanel.reset();
}

} // namespace qb
