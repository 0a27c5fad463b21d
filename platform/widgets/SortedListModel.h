#pragma once

#include <QAbstractListModel>
#include <QString>

namespace qb {

// A list of texts kept in an order the owner defines, which a list control shows. Besides the
// rows, the control needs one answer from it: where the first entry beginning with a typed text
// stands, found without walking every row.
class SortedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The position of the first entry that begins with prefix as the order compares texts, or -1
    // when none does (and for an empty prefix).
    virtual int firstWithPrefix(const QString& prefix) const = 0;
};

} // namespace qb
