#pragma once

#include <QtGlobal>

namespace qb {

// The selection of one view of a note document, as commands that work on the document see it:
// where it ends (the caret when nothing is selected), and a range to select and bring into view.
// Positions count characters of the document, a line end counting one.
class TextSelection {
public:
    virtual qsizetype selectionEnd() const = 0;
    virtual void select(qsizetype start, qsizetype end) = 0;

protected:
    TextSelection() = default;
    ~TextSelection() = default;
    TextSelection(const TextSelection&) = default;
    TextSelection& operator=(const TextSelection&) = default;
};

} // namespace qb
