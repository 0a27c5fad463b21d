#pragma once

#include <QString>

#include <functional>

namespace qb {

// What the search and replace dialog leaves for the window that opened it.
struct SearchRequest {
    enum Mode : qint16 { Search = 1, Replace = 2 };
    enum ReplyMode : qint16 { Successively = 3, AllSubstitute = 4 };

    // Empty when the user cancelled or left the box empty: nothing is to be searched.
    QString searchText;
    // Given only when the dialog was opened for replacing.
    QString replacementText;
    qint16 mode = Search;
    // The answer to every replace confirmation: replace one occurrence and stop, or all of them.
    qint16 replyMode = AllSubstitute;
    // 1 from the beginning of the text, 0 from the caret.
    qint16 startOption = 0;
    bool wholeWord = false;
};

// Asks the user, through the search and replace dialog, what to look for; null when there is
// nothing to search. The request stays the dialog's, and is read again at each replacement and
// Continue.
using AskForSearch = std::function<const SearchRequest*(SearchRequest::Mode)>;

} // namespace qb
