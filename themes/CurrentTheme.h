#pragma once

#include <QObject>
#include <QString>

namespace qb {

class NoteDocument;

// What is current in the main window: the theme, its place in the list, its note document and the
// draft of its abstract, or that none is; and how many themes the folder holds. Commands change it;
// the list, the abstract box, the editors, the theme commands and the printer follow it
// (CurrentThemeView). The record of the current theme is the theme store's.
class CurrentTheme : public QObject {
    Q_OBJECT
public:
    enum class State {
        // No theme has been made current since the folder was opened, or the last one was
        // deleted: the editor is hidden.
        None,
        // The wording asked for is not in the folder, or its table cannot be read: the note shown
        // before stays on screen, disabled, until a theme is loaded.
        Refused,
        // A theme is current: its record, its note in the editor, its vocal comment.
        Shown,
    };
    Q_ENUM(State)

    explicit CurrentTheme(QObject* parent = nullptr);

    State state() const { return state_; }
    bool isShown() const { return state_ == State::Shown; }
    // The current theme's wording as its record holds it, and its place in the list; -1 unless a
    // theme is shown (or a search result is shown that the list does not hold).
    const QString& wording() const { return wording_; }
    int index() const { return index_; }
    // The themes of the folder.
    qint16 count() const { return count_; }
    // The note of the current theme, as both editors show it.
    NoteDocument& note() const { return *note_; }
    // The text of the theme list's box: what the user typed or the wording shown there.
    const QString& typed() const { return typed_; }
    // The current theme's abstract as Détails shows it: the record's text, or what the user
    // typed over it since; empty while no theme is current. Modified from the user's first change
    // until it is written.
    const QString& abstract() const { return abstract_; }
    bool isAbstractModified() const { return abstractModified_; }

    // A folder was opened with this many themes; none is current.
    void reset(qint16 count);
    void setCount(qint16 count);
    // The theme became current: loaded, added or reached in a search result.
    void show(const QString& wording, int index);
    // The current theme has another wording or place in the list.
    void moveTo(const QString& wording, int index);
    void refuse();
    // No theme is current any more (the last one was deleted).
    void clear();
    void setTyped(const QString& text);
    // The abstract of the theme made current, as its record holds it; not modified.
    void showAbstract(const QString& text);
    // The user changed the abstract.
    void editAbstract(const QString& text);
    // The abstract was written to the record.
    void abstractSaved();

signals:
    void stateChanged(CurrentTheme::State state);
    // A theme was made current, even the one that was already.
    void shown(const QString& wording, int index);
    // The current theme's place in the list; -1 when the list does not show it.
    void placeChanged(int index);
    void countChanged(qint16 count);
    // Every change of the abstract's text, shown or typed.
    void abstractChanged(const QString& text);
    // The abstract was written to the record: the draft and the record agree.
    void abstractWritten();

private:
    void setState(State state);

    State state_ = State::None;
    QString wording_;
    int index_ = -1;
    qint16 count_ = 0;
    QString typed_;
    QString abstract_;
    bool abstractModified_ = false;
    NoteDocument* note_;
};

} // namespace qb
