/*
 * Holds what is current and announces each change through signals. Setters store their values
 * before emitting, so a slot that reads back sees the new ones. Going through clear() or refuse()
 * also empties the abstract.
 */
#include "themes/CurrentTheme.h"

#include "platform/text/NoteDocument.h"

namespace qb {

CurrentTheme::CurrentTheme(QObject* parent) : QObject(parent), note_(new NoteDocument(this)) {}

void CurrentTheme::setState(State state) {
    // Every change is told, even to the same state: the views answer a command, not a change.
    state_ = state;
    emit stateChanged(state);
}

void CurrentTheme::reset(qint16 count) {
    setCount(count);
    clear();
}

void CurrentTheme::setCount(qint16 count) {
    count_ = count;
    emit countChanged(count);
}

// The wording and index are set before the state, because slots of stateChanged may read them;
// placeChanged comes last, when isShown() already holds.
void CurrentTheme::show(const QString& wording, int index) {
    wording_ = wording;
    index_ = index;
    setState(State::Shown);
    emit shown(wording, index);
    emit placeChanged(index);
}

void CurrentTheme::moveTo(const QString& wording, int index) {
    wording_ = wording;
    index_ = index;
    emit placeChanged(index);
}

// Unlike clear(), this keeps the wording, and like it sends no placeChanged although the index
// becomes -1.
void CurrentTheme::refuse() {
    index_ = -1;
    showAbstract({});
    setState(State::Refused);
}

void CurrentTheme::clear() {
    wording_.clear();
    showAbstract({});
    index_ = -1;
    setState(State::None);
}

void CurrentTheme::setTyped(const QString& text) {
    typed_ = text;
}

void CurrentTheme::showAbstract(const QString& text) {
    abstract_ = text;
    abstractModified_ = false;
    emit abstractChanged(text);
}

void CurrentTheme::editAbstract(const QString& text) {
    abstract_ = text;
    abstractModified_ = true;
    emit abstractChanged(text);
}

void CurrentTheme::abstractSaved() {
    abstractModified_ = false;
    emit abstractWritten();
}

} // namespace qb
