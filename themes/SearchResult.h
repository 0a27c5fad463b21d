#pragma once

#include <QObject>

#include <vector>

namespace qb {

// The themes the last query of the store found, by row id, and the one of them that is current:
// a selection by wording, a new theme alone, or the result of an abstract search that the arrows
// walk. Positions count from 1; the current row is the theme shown while the position is within
// the result.
class SearchResult : public QObject {
    Q_OBJECT
public:
    explicit SearchResult(QObject* parent = nullptr);

    // The rows found, the first one current.
    void assign(std::vector<qint64> rows);
    // Nothing found, or nothing asked yet.
    void clear();
    // The current row was deleted: the next one becomes current, if any.
    void removeCurrent();

    // Steps to the previous or next row; false, without leaving the current one, at either end.
    bool movePrevious();
    bool moveNext();

    bool hasCurrent() const { return position_ >= 1 && position_ <= total(); }
    // The current row's id; 0 when there is none.
    qint64 current() const { return hasCurrent() ? rows_[std::size_t(position_ - 1)] : 0; }
    int position() const { return position_; }
    int total() const { return int(rows_.size()); }

signals:
    // The current row is about to be left for another one, or for none: what was typed for it
    // is written while it is still current.
    void leaving(qint64 row);

private:
    void leave();

    std::vector<qint64> rows_;
    int position_ = 0;
};

} // namespace qb
