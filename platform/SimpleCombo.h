#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListView;
class QStringListModel;

namespace qb {

// A simple-style combo box: an edit field above an always-open list whose entries are kept in
// alphabetical order, letter case ignored. Choosing an entry with the mouse or the arrow keys puts
// it into the edit field and reports it.
class SimpleCombo : public QWidget {
    Q_OBJECT
public:
    explicit SimpleCombo(QWidget* parent = nullptr);

    // The order of the entries: alphabetical, letter case ignored.
    static bool before(const QString& a, const QString& b);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* editField() const { return edit_; }
    QListView* listView() const { return view_; }

    int count() const;
    QString entry(int index) const;
    QStringList entries() const;
    // Inserts at the entry's alphabetical place and returns that position.
    int addEntry(const QString& text);
    void removeEntry(int index);
    void clear();
    // Replaces every entry at once; far faster than adding them one by one.
    void setEntries(QStringList entries);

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

    QLineEdit* edit_;
    QListView* view_;
    QStringListModel* model_;
    std::function<bool(QChar)> accepts_;
};

} // namespace qb
