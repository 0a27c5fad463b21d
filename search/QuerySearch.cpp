#include "search/QuerySearch.h"

#include "core/ThemeFiles.h"
#include "platform/clock/Timer.h"
#include "platform/storage/DataSource.h"
#include "platform/storage/Recordset.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/CharacterFilter.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "search/AbstractQuery.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeContext.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace qb {

QuerySearch::QuerySearch(ThemeView& view, ThemeStore& store, ThemeSelection& selection,
                         ThemeContext& context)
    : QObject(&view.searchPanel.sql()), view_(view), store_(store), selection_(selection),
      context_(context), sql_(view.searchPanel.sql()) {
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
    if (context_.count <= 0) {
        return;
    }
    const AbstractQuery query(sql_.text());
    store_.prepareQuery();
    DataSource& themes = store_.baseTexte();
    themes.setRecordSource(query.recordSource());
    themes.refresh();
    context_.themesOpen = 1;
    if (!store_.hasCurrent()) {
        nothingFound();
        return;
    }

    view_.liste.setText(store_.records().field(themefiles::wordingField).toString());
    view_.editor.show();
    view_.editor.setEnabled(true);
    selection_.minutsave().setEnabled(true);
    selection_.loadNote();
    context_.noteSearch = 0;
    // The note shown is a theme's like any other: leaving the editor saves it.
    context_.noTheme = 0;
    selection_.enableThemeCommands();
    view_.details.setEnabled(true);
    selection_.updateVocalIndicator();
    view_.status.say(contented);

    view_.searchPanel.showResult(countResult(query.countSource()));
    context_.currentWording = view_.liste.text();
    const int at = selection_.indexOf(context_.currentWording);
    if (at >= 0) {
        context_.currentIndex = qint16(at);
    }
}

// The previous note stays on screen, disabled, until a theme is loaded again.
void QuerySearch::nothingFound() {
    view_.details.setEnabled(false);
    selection_.minutsave().setEnabled(false);
    view_.editor.setEnabled(false);
    selection_.disableThemeCommands();
    view_.status.say(fruitless);
    view_.liste.setText({});
    view_.searchPanel.reset();
    context_.currentIndex = -1;
}

int QuerySearch::countResult(const QString& countSource) {
    // The count asks the same condition of the same table as the record query, which has just
    // walked every row it holds: the record set's size is that number without a second pass.
    store_.compte().setRecordSource(countSource);
    context_.countOpen = 1;
    return std::max(1, store_.records().size());
}

} // namespace qb
