/*
 * Finds text without regard to case and builds replacement on top of that search. replaceAll calls
 * find again from the end of each match and gathers the pieces in one Replaced. Neither keeps
 * state between calls, and positions are half-open offsets in QChar units.
 */
#include "platform/text/TextSearch.h"

namespace qb::textsearch {

namespace {

bool isLineEnd(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

bool holdsLineEnd(QStringView what) {
    for (QChar c : what) {
        if (isLineEnd(c)) {
            return true;
        }
    }
    return false;
}

bool isWholeWord(QStringView text, qsizetype start, qsizetype end) {
    return (start == 0 || !text.at(start - 1).isLetterOrNumber()) &&
           (end == text.size() || !text.at(end).isLetterOrNumber());
}

} // namespace

Match find(QStringView text, QStringView what, qsizetype from, bool wholeWord) {
    // An empty what would match with zero length, and replaceAll would then never move forward.
    if (what.isEmpty() || holdsLineEnd(what) || from < 0) {
        return {};
    }
    for (qsizetype at = from; at <= text.size() - what.size();) {
        at = text.indexOf(what, at, Qt::CaseInsensitive);
        if (at < 0) {
            return {};
        }
        if (!wholeWord || isWholeWord(text, at, at + what.size())) {
            return {at, at + what.size()};
        }
        // Moving one place, not a whole match, keeps overlapping candidates: whole word "a a" in
        // "xa a a" fails at 1 but is found at 3.
        ++at;
    }
    return {};
}

Replaced replaceAll(QStringView text, QStringView what, QStringView with, qsizetype from,
                    bool wholeWord) {
    Replaced result;
    Match match = find(text, what, from, wholeWord);
    if (!match.found()) {
        return result;
    }
    // Replacing "cat" with "ox" in "a cat, a cat" gives within {2, 12}, span "ox, a ox" and last
    // {6, 8}.
    result.within.start = match.start;
    qsizetype copied = match.start;
    while (match.found()) {
        result.span.append(text.sliced(copied, match.start - copied));
        result.last.start = result.span.size();
        result.span.append(with);
        result.last.end = result.span.size();
        ++result.count;
        copied = match.end;
        match = find(text, what, match.end, wholeWord);
    }
    result.within.end = copied;
    return result;
}

} // namespace qb::textsearch
