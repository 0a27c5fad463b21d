#pragma once

#include "platform/widgets/SortedListModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace qb {

// The wordings of the open folder, in the order of the theme list: alphabetical as the folder
// database orders wordings (CaseFold), letter case ignored and accented letters beside their plain
// ones. The list box only shows it, the
// list file is written from it, and every look-up is a binary search.
class ThemeList : public SortedListModel {
    Q_OBJECT
public:
    using SortedListModel::SortedListModel;

    // Negative, zero or positive, as the database's "=" and the list's order see two wordings.
    static int compare(QStringView a, QStringView b);
    static bool before(const QString& a, const QString& b) { return compare(a, b) < 0; }
    // The one form of all the wordings that compare equal to this one.
    static QString folded(QStringView wording);

    int count() const { return int(wordings_.size()); }
    const QString& at(int index) const { return wordings_[index]; }
    QStringList wordings() const { return wordings_; }

    // Replaces every entry. Wordings already in order, as a list file holds them, are taken as
    // they come, the list itself kept without a copy; others are sorted, equal ones keeping
    // their order.
    void assign(QStringList wordings);
    void clear() { assign({}); }

    // The position of the first entry equal to the wording, or -1.
    int find(const QString& wording) const;
    // Places the wording after any equal entries and returns its position.
    int insert(const QString& wording);
    void remove(int index);
    // Gives the entry at index a new wording and returns the position it moves to.
    int rename(int index, const QString& wording);

    // The list file: the count with its sign position, then one wording per line.
    QByteArray serialize() const;

    int firstWithPrefix(const QString& prefix) const override;
    // The view asks for an index of every row whenever it lays the list out; this one is made
    // without the generic checks' two further calls per row.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int lowerBound(QStringView wording) const;
    int upperBound(QStringView wording) const;
    qsizetype lineStart(int index) const {
        return index == 0 ? 0 : lineEnds_[std::size_t(index - 1)];
    }

    QStringList wordings_;
    // The list file's lines, CRLF included, built when first written and then changed line by
    // line, with where each entry's line ends.
    mutable QByteArray lines_;
    mutable std::vector<qsizetype> lineEnds_;
    mutable bool linesBuilt_ = false;
};

} // namespace qb
