/*
 * Keeps the found rows and a position counted from 1, and announces the current row before an
 * assignment or a step replaces it.
 */
#include "themes/SearchResult.h"

#include <utility>

namespace qb {

SearchResult::SearchResult(QObject* parent) : QObject(parent) {}

void SearchResult::leave() {
    if (hasCurrent()) {
        emit leaving(current());
    }
}

void SearchResult::assign(std::vector<qint64> rows) {
    leave();
    rows_ = std::move(rows);
    position_ = 1;
}

void SearchResult::clear() {
    assign({});
}

// No leaving signal here. Removing at 2 of 3 makes the next row current; removing at 3 of 3 leaves
// position 3 of 2, so none.
void SearchResult::removeCurrent() {
    if (hasCurrent()) {
        rows_.erase(rows_.begin() + (position_ - 1));
    }
}

bool SearchResult::movePrevious() {
    if (position_ <= 1) {
        return false;
    }
    leave();
    --position_;
    return true;
}

bool SearchResult::moveNext() {
    if (position_ >= total()) {
        return false;
    }
    leave();
    ++position_;
    return true;
}

} // namespace qb
