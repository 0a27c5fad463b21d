/*
 * Answers what may be done by asking the current theme and the clipboard afresh on each call. Only
 * the paste offer and the editor's focus are stored. A change of state works the offer out again
 * in both directions.
 */
#include "themes/Availability.h"

#include "platform/text/NoteDocument.h"
#include "platform/widgets/Clipboard.h"

namespace qb {

Availability::Availability(const CurrentTheme& current, const Clipboard& clipboard, QObject* parent)
    : QObject(parent), current_(current), clipboard_(clipboard) {
    connect(&current, &CurrentTheme::stateChanged, this, [this] { setPasteOffered(mayPaste()); });
}

Availability::Allowed Availability::allowed() const {
    return {.edit = mayEdit(),
            .copy = mayCopy(),
            .paste = mayPaste(),
            .print = onTheme(),
            .macroEditor = mayOpenMacroEditor(),
            .searchNote = onTheme(),
            .themes = folderHasThemes()};
}

bool Availability::mayEdit() const {
    return current_.isShown() && !current_.note().tooLarge();
}

bool Availability::mayPaste() const {
    return clipboard_.hasText() && mayEdit();
}

// Only ever turns the offer on: with an empty clipboard, an offer made earlier by offerPaste()
// stays.
void Availability::checkPaste() {
    if (mayPaste()) {
        setPasteOffered(true);
    }
}

void Availability::offerPaste() {
    setPasteOffered(true);
}

void Availability::setPasteOffered(bool offered) {
    pasteOffered_ = offered;
    emit pasteOfferChanged(offered);
}

void Availability::setNoteFocused(bool focused) {
    noteFocused_ = focused;
}

} // namespace qb
