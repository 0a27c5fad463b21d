/*
 * Keeps wordings in one sorted vector and serves them as the rows of a flat list model. One
 * comparison that ignores letter case decides the order, and the binary searches rely on the
 * entries staying in it. Beside the entries runs a cache of the list file's lines with their end
 * offsets: serialize() builds it when needed, single changes patch it in place, and replacing the
 * entries discards it.
 */
#include "themes/ThemeList.h"

#include "platform/storage/CaseFold.h"
#include "platform/storage/LineFormat.h"

#include <algorithm>

namespace qb {

// Compares one UTF-16 unit at a time after folding. When one wording is the beginning of the
// other, the shorter comes first: "Art" and "ART" give 0, "art" against "Arts" gives -1.
int ThemeList::compare(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char32_t ca = CaseFold::lower(a[i].unicode());
        const char32_t cb = CaseFold::lower(b[i].unicode());
        if (ca != cb) {
            return ca < cb ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

QString ThemeList::folded(QStringView wording) {
    QString f(wording.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < wording.size(); ++i) {
        f[i] = QChar(char16_t(CaseFold::lower(wording[i].unicode())));
    }
    return f;
}

QStringList ThemeList::wordings() const {
    QStringList all;
    all.reserve(count());
    for (const Entry& e : entries_) {
        all << e.wording;
    }
    return all;
}

void ThemeList::assign(QStringList wordings) {
    if (!std::is_sorted(wordings.begin(), wordings.end(), &before)) {
        std::stable_sort(wordings.begin(), wordings.end(), &before);
    }
    beginResetModel();
    entries_.clear();
    entries_.reserve(std::size_t(wordings.size()));
    for (QString& w : wordings) {
        entries_.push_back({std::move(w)});
    }
    linesBuilt_ = false;
    endResetModel();
}

int ThemeList::lowerBound(QStringView wording) const {
    const auto at =
        std::lower_bound(entries_.begin(), entries_.end(), wording,
                         [](const Entry& e, QStringView w) { return compare(e.wording, w) < 0; });
    return int(at - entries_.begin());
}

int ThemeList::upperBound(QStringView wording) const {
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), wording,
                         [](QStringView w, const Entry& e) { return compare(w, e.wording) < 0; });
    return int(at - entries_.begin());
}

int ThemeList::find(const QString& wording) const {
    const int at = lowerBound(wording);
    return at < count() && compare(this->at(at), wording) == 0 ? at : -1;
}

int ThemeList::insert(const QString& wording) {
    const int at = upperBound(wording);
    beginInsertRows({}, at, at);
    entries_.insert(entries_.begin() + at, Entry{wording});
    if (linesBuilt_) {
        const QByteArray line = lines::Writer().text(wording).bytes();
        // The start is the previous entry's end, so it is read before lineEnds_ grows. The new
        // slot first holds that start, then the loop adds the line's size from there on: with ends
        // 5 and 10, a 7-byte line at position 1 gives 5, 5, 10 and then 5, 12, 17.
        const qsizetype start = lineStart(at);
        lines_.insert(start, line);
        const auto first = lineEnds_.insert(lineEnds_.begin() + at, start);
        for (auto it = first; it != lineEnds_.end(); ++it) {
            *it += line.size();
        }
    }
    endInsertRows();
    return at;
}

void ThemeList::remove(int index) {
    beginRemoveRows({}, index, index);
    entries_.erase(entries_.begin() + index);
    if (linesBuilt_) {
        // Both offsets are read before the erase, while they still describe this line. Ends 5, 12,
        // 17 without entry 1 lose 7 bytes and become 5, 10.
        const qsizetype start = lineStart(index);
        const qsizetype size = lineEnds_[std::size_t(index)] - start;
        lines_.remove(start, size);
        const auto first = lineEnds_.erase(lineEnds_.begin() + index);
        for (auto it = first; it != lineEnds_.end(); ++it) {
            *it -= size;
        }
    }
    endRemoveRows();
}

// Removing first lets the new position be found among the other entries: entry 0 of A, B, C
// renamed to D lands at 2. Views see a removal followed by an insertion.
int ThemeList::rename(int index, const QString& wording) {
    remove(index);
    return insert(wording);
}

QByteArray ThemeList::serialize() const {
    if (!linesBuilt_) {
        lines::Writer all;
        lineEnds_.clear();
        lineEnds_.reserve(entries_.size());
        for (const Entry& e : entries_) {
            all.text(e.wording);
            lineEnds_.push_back(all.bytes().size());
        }
        lines_ = all.bytes();
        linesBuilt_ = true;
    }
    // The count line stays outside the cache, so a changed count does not shift the stored
    // offsets.
    return lines::Writer().raw(lines::encode(lines::withSign(count()))).bytes() + lines_;
}

int ThemeList::firstWithPrefix(const QString& prefix) const {
    if (prefix.isEmpty()) {
        return -1;
    }
    // A prefix sorts no later than the wordings that begin with it, so the lower bound is the
    // first possible match: "ma" in Lamp, Mango, Math gives 1.
    const int at = lowerBound(prefix);
    if (at >= count()) {
        return -1;
    }
    const QString& candidate = this->at(at);
    return candidate.size() >= prefix.size() &&
                   compare(QStringView(candidate).left(prefix.size()), prefix) == 0
               ? at
               : -1;
}

QModelIndex ThemeList::index(int row, int column, const QModelIndex& parent) const {
    return row >= 0 && row < count() && column == 0 && !parent.isValid() ? createIndex(row, 0)
                                                                         : QModelIndex();
}

int ThemeList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant ThemeList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return at(index.row());
}

} // namespace qb
