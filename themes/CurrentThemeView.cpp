#include "themes/CurrentThemeView.h"

#include "platform/clock/Timer.h"
#include "platform/text/NoteDocument.h"
#include "platform/widgets/BoundText.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeView.h"

#include <QPushButton>

namespace qb {

CurrentThemeView::CurrentThemeView(const CurrentTheme& current, ThemeView& view, Timer& minutsave,
                                   std::function<void()> pasteCheck)
    : QObject(&view.window), current_(current), view_(view), minutsave_(minutsave),
      pasteCheck_(std::move(pasteCheck)) {
    connect(&current, &CurrentTheme::stateChanged, this, &CurrentThemeView::showState);
    connect(&current, &CurrentTheme::placeChanged, this, &CurrentThemeView::showPlace);
    connect(&current, &CurrentTheme::countChanged, this, &CurrentThemeView::showCount);
}

void CurrentThemeView::showState(CurrentTheme::State state) {
    const bool shown = state == CurrentTheme::State::Shown;
    // A note too large to be shown leaves the editor greyed, not empty and waiting for typing.
    const bool editable = shown && !current_.note().tooLarge();
    // Refused, the editor keeps showing the note it showed, greyed.
    view_.editor.setVisible(state != CurrentTheme::State::None);
    view_.editor.setEnabled(editable);
    view_.details.setEnabled(shown);
    minutsave_.setEnabled(shown);
    for (QWidget* command : view_.themeCommands) {
        // Coller is for the paste check to enable, once the clipboard holds text.
        command->setEnabled(shown && command != &view_.coller);
    }
    if (shown) {
        pasteCheck_();
    }
}

void CurrentThemeView::showPlace(int index) {
    // The box names the current theme as its record does; a wording typed with other capitals
    // stays as typed.
    if (current_.isShown() &&
        current_.typed().compare(current_.wording(), Qt::CaseInsensitive) != 0) {
        view_.liste.setText(current_.wording());
    }
    view_.liste.showEntry(index);
}

void CurrentThemeView::showCount(qint16 count) {
    const bool any = count > 0;
    view_.modifier.setEnabled(any);
    view_.supprimer.setEnabled(any);
    view_.searchPanel.setQueryEnabled(any);
}

} // namespace qb
