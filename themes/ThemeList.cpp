/*
 * Keeps the wordings sorted under one comparison, on which the binary searches rest, and serves
 * them to the list box as a flat model. Alongside them it can hold the list file's text with the
 * end offset of each line. serialize() builds that text when it is missing, insert and remove then
 * patch it in place, and assign drops it, so entries and offsets must change together.
 */
#include "themes/ThemeList.h"

#include "platform/storage/CaseFold.h"
#include "platform/storage/LineFormat.h"

#include <algorithm>

namespace qb {

namespace {

// Only a view of the text's own characters, so it must not outlive them.
std::u16string_view utf16(QStringView text) {
    return {text.utf16(), std::size_t(text.size())};
}

} // namespace

int ThemeList::compare(QStringView a, QStringView b) {
    return CaseFold::compare(utf16(a), utf16(b));
}

// Folds one UTF-16 unit into one, so the length stays the same and the uninitialized string is
// filled completely.
QString ThemeList::folded(QStringView wording) {
    QString f(wording.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < wording.size(); ++i) {
        f[i] = QChar(char16_t(CaseFold::lower(wording[i].unicode())));
    }
    return f;
}

void ThemeList::assign(QStringList wordings) {
    // The stable sort keeps equal wordings in the order they came, and is skipped when the order
    // is already right.
    if (!std::is_sorted(wordings.begin(), wordings.end(), &before)) {
        std::stable_sort(wordings.begin(), wordings.end(), &before);
    }
    beginResetModel();
    wordings_ = std::move(wordings);
    linesBuilt_ = false;
    endResetModel();
}

// The first place not before the wording, where upperBound gives the place after the last equal
// one: for "b" in a, b, b, c they return 1 and 3.
int ThemeList::lowerBound(QStringView wording) const {
    const auto at =
        std::lower_bound(wordings_.cbegin(), wordings_.cend(), wording,
                         [](const QString& e, QStringView w) { return compare(e, w) < 0; });
    return int(at - wordings_.cbegin());
}

int ThemeList::upperBound(QStringView wording) const {
    const auto at =
        std::upper_bound(wordings_.cbegin(), wordings_.cend(), wording,
                         [](QStringView w, const QString& e) { return compare(w, e) < 0; });
    return int(at - wordings_.cbegin());
}

int ThemeList::find(const QString& wording) const {
    const int at = lowerBound(wording);
    // A wording after all the others gives at == count(), so the bound is tested before the entry
    // is read.
    return at < count() && compare(this->at(at), wording) == 0 ? at : -1;
}

int ThemeList::insert(const QString& wording) {
    const int at = upperBound(wording);
    beginInsertRows({}, at, at);
    wordings_.insert(at, wording);
    if (linesBuilt_) {
        const QByteArray line = lines::Writer().text(wording).bytes();
        // Read before the offsets change. With line ends 3, 6 and a 5-byte line inserted at 1, the
        // start is 3; it is put in as a provisional end, and adding 5 from there on gives 3, 8,
        // 11.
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
    wordings_.remove(index);
    if (linesBuilt_) {
        // Undoes the same arithmetic: removing entry 1 from ends 3, 8, 11 cuts 5 bytes at 3 and
        // leaves 3, 6.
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

int ThemeList::rename(int index, const QString& wording) {
    // The new position is counted without the old entry: in a, b, c, renaming a to d returns 2.
    remove(index);
    return insert(wording);
}

QByteArray ThemeList::serialize() const {
    if (!linesBuilt_) {
        lines::Writer all;
        lineEnds_.clear();
        lineEnds_.reserve(std::size_t(wordings_.size()));
        for (const QString& w : wordings_) {
            all.text(w);
            // The running size after a line is where that line ends, which is also where the next
            // one starts.
            lineEnds_.push_back(all.bytes().size());
        }
        lines_ = all.bytes();
        linesBuilt_ = true;
    }
    // The count line stays out of the kept text and is made anew on each call, so the line offsets
    // don't depend on its length.
    return lines::Writer().raw(lines::encode(lines::withSign(count()))).bytes() + lines_;
}

// Typing follows the list's order: the entries whose letters begin as the typed ones, accents
// and case aside, stand together, and the first of them is shown.
int ThemeList::firstWithPrefix(const QString& prefix) const {
    // An empty prefix would match the first entry, so it is turned away.
    if (prefix.isEmpty()) {
        return -1;
    }
    const auto at = std::lower_bound(wordings_.cbegin(), wordings_.cend(), prefix,
                                     [](const QString& e, const QString& p) {
                                         return CaseFold::compareLetters(utf16(e), utf16(p)) < 0;
                                     });
    // The search gives only the place where a match would stand: "mu" in Art, Music, Song lands on
    // 1 and matches, "mz" lands on Song and gives -1.
    return at != wordings_.cend() && CaseFold::beginsWithLetters(utf16(*at), utf16(prefix))
               ? int(at - wordings_.cbegin())
               : -1;
}

QModelIndex ThemeList::index(int row, int column, const QModelIndex& parent) const {
    // The list is flat: an index exists only for column 0 directly under the root.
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
