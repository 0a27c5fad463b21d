#pragma once

#include <QObject>

class QLineEdit;

namespace qb {

class ThemeSelection;
class CurrentTheme;
class ThemeStore;
struct ThemeView;

// The abstract search of the main window: the terms typed into the query box SQL find the themes
// whose abstract holds each of them; the first is shown and the search panel walks the rest.
class QuerySearch : public QObject {
    Q_OBJECT
public:
    static constexpr char fruitless[] = "Fruitless search.";
    static constexpr char contented[] = "The request is contented.";

    QuerySearch(ThemeView& view, ThemeStore& store, ThemeSelection& selection,
                CurrentTheme& current);

    // Enter in the query box: runs the query for its text, when the folder holds a theme.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nothingFound();

    ThemeView& view_;
    ThemeStore& store_;
    ThemeSelection& selection_;
    CurrentTheme& current_;
    QLineEdit& sql_;
};

} // namespace qb
