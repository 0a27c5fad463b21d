#pragma once

#include <QString>
#include <QStringView>

// Finding and replacing in a note's text, apart from any window. Letters are compared without
// regard to case, accents kept as they are; a whole word is one whose neighbours are neither
// letters nor digits. A searched text never spans a line end: one that holds a line end is never
// found.
namespace qb::textsearch {

struct Match {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
};

// The first occurrence of what at or after from.
Match find(QStringView text, QStringView what, qsizetype from, bool wholeWord);

struct Replaced {
    // The text from the first occurrence to the end of the last, with every occurrence replaced;
    // the rest of the text is untouched and not copied.
    QString span;
    // Where span belongs in the text searched.
    Match within;
    // Where the last replacement lies inside span.
    Match last;
    int count = 0;
};

// Every occurrence at or after from replaced in one pass. The search goes on after each
// occurrence, so a replacement that holds the searched text is not met again.
Replaced replaceAll(QStringView text, QStringView what, QStringView with, qsizetype from,
                    bool wholeWord);

} // namespace qb::textsearch
