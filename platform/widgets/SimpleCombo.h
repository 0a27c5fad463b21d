#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemView;
class QLineEdit;

namespace qb {

class SortedListModel;
class UniformListView;

// A simple-style combo box: an edit field above an always-open list of the entries of a sorted
// model it shows but does not own. Choosing an entry with the mouse or the arrow keys puts it into
// the edit field and reports it. While the user types, the first entry that begins with the typed
// text is scrolled into view and marked as the current item, without being chosen.
class SimpleCombo : public QWidget {
    Q_OBJECT
public:
    explicit SimpleCombo(QWidget* parent = nullptr);

    void setModel(SortedListModel* model);

    QString text() const;
    // The list follows the text as it follows typing.
    void setText(const QString& text);
    // Shows a text that the first typed character replaces: it is selected, and selected again
    // whenever the field takes the focus (by a click or by Tab), until the user edits it or
    // places the caret with a second click.
    void setTextSelected(const QString& text);
    QLineEdit* editField() const { return edit_; }
    QAbstractItemView* listView() const;

    int count() const;
    QString entry(int index) const;
    QStringList entries() const;
    // The entry marked as the current item, or -1.
    int currentEntry() const;
    // Marks the entry as the current item and scrolls it into view; -1 marks none.
    void showEntry(int index);

    // Characters the filter refuses never reach the edit field, typed or pasted.
    void setCharacterFilter(std::function<bool(QChar)> accepts);

signals:
    void chosen(int index);
    void enterPressed();
    void insertPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void choose(int index);
    void stripRefused();
    void follow();
    bool filterKey(QKeyEvent* key);
    bool filterMouse(QEvent* event);

    QLineEdit* edit_;
    UniformListView* view_;
    SortedListModel* model_ = nullptr;
    std::function<bool(QChar)> accepts_;
    // The text the program put there is to be typed over.
    bool replaceable_ = false;
    // The next click into the field is the user's first since the text was put there or the
    // field took the focus: it keeps the text selected.
    bool clickKeepsSelection_ = false;
};

} // namespace qb
