#include "themes/ThemeControllers.h"

#include "platform/text/NoteDocument.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "themes/AbstractView.h"
#include "themes/CurrentTheme.h"
#include "themes/CurrentThemeView.h"
#include "themes/NoteSaving.h"
#include "themes/SearchPanel.h"
#include "themes/ThemeEditing.h"
#include "themes/ThemeList.h"
#include "themes/ThemeListFile.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"
#include "themes/WordingFilter.h"

#include <QLabel>

#include <algorithm>
#include <limits>

namespace qb {

ThemeControllers::ThemeControllers(ThemeView& view, ThemeStore& store, CurrentTheme& current,
                                   Availability& availability, ProgramState& state, Files& files,
                                   Clock& clock)
    : view_(view), store_(store), current_(current), state_(state), files_(files) {
    abstract_ = std::make_unique<AbstractView>(current, view.details);
    view.liste.setCharacterFilter(&acceptsWordingCharacter);
    view.liste.setModel(&view.list);
    view.editor.setNote(current.note());
    saving_ = std::make_unique<NoteSaving>(view, store, current, availability, files, clock);
    currentView_ =
        std::make_unique<CurrentThemeView>(current, availability, view, saving_->minutsave());
    selection_ = std::make_unique<ThemeSelection>(view, store, current, state, files);
    editing_ = std::make_unique<ThemeEditing>(view, *selection_, store, current, availability,
                                              state, files);
}

// The members go in the reverse order of their making: the editing first, the abstract's view
// last; each goes while the controls and the models it refers to are still there.
ThemeControllers::~ThemeControllers() = default;

bool ThemeControllers::fillList() {
    std::optional<ThemeListFile> list =
        ThemeListFile::readRecovering(files_, state_, store_.databasePath());
    if (!list) {
        return false;
    }
    view_.nombre.setText(list->countText);
    const auto count =
        qint16(std::clamp<qint64>(list->count, 0, std::numeric_limits<qint16>::max()));
    view_.list.clear();
    current_.setCount(count);
    if (count == 0) {
        view_.liste.setTextSelected(noTheme);
        return true;
    }
    // Handed over whole: a copy would be copied again, wording by wording, as the model takes it.
    view_.list.assign(std::move(list->wordings));
    return true;
}

bool ThemeControllers::reloadFolder() {
    store_.closeDatabase();
    store_.useFolderDatabase();
    view_.list.clear();
    current_.reset(0);
    view_.liste.setText({});
    // The result shown belongs to the folder left; its arrows would walk the old one.
    view_.searchPanel.reset();
    return fillList();
}

} // namespace qb
