#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qb {

class Frame3D;
class SearchResult;

// The search panel of the main window: the frame Cadre with the query box SQL, the count
// NbreRep and the two arrows that walk a result. It has two looks, "No search" on light grey and
// "Searching ..." on light blue while a result is shown; only this class changes them. The
// position and total it shows are the search result's (SearchResult).
class SearchPanel {
public:
    static constexpr char noSearch[] = "No search";
    static constexpr char searching[] = "Searching ...";

    SearchPanel(Frame3D& cadre, QLineEdit& sql, QLabel& nbreRep, QPushButton& arriere,
                QPushButton& avant);

    QLineEdit& sql() const { return sql_; }
    QPushButton& arriere() const { return arriere_; }
    QPushButton& avant() const { return avant_; }

    // Back to "No search" with the query box emptied; the arrows stay when arrowsToo is false.
    void reset(bool arrowsToo = true);
    void hideArrows();
    // The query box can be used only while the folder holds a theme.
    void setQueryEnabled(bool on);

    // A search found its themes and shows the first: "3 responses.", light blue.
    void showResult(const SearchResult& result);
    // The result was stepped through: its position and total shown as " 2 / 3".
    void showPosition(const SearchResult& result);

private:
    Frame3D& cadre_;
    QLineEdit& sql_;
    QLabel& nbreRep_;
    QPushButton& arriere_;
    QPushButton& avant_;
};

} // namespace qb
