#pragma once

#include "platform/text/NoteDocument.h"
#include "platform/text/TextSelection.h"

#include <QString>

namespace qb::test {

// The selection of a view, kept beside the document with no window: what a search selected, and
// where the caret is put for the next one.
class DocumentSelection : public TextSelection {
public:
    explicit DocumentSelection(const NoteDocument& note) : note_(note) {}

    qsizetype selectionEnd() const override { return end; }
    void select(qsizetype from, qsizetype to) override {
        start = from;
        end = to;
        ++selections;
    }
    void caretAt(qsizetype position) { start = end = position; }
    QString selectedText() const { return note_.slice(start, end); }

    qsizetype start = 0;
    qsizetype end = 0;
    int selections = 0;

private:
    const NoteDocument& note_;
};

} // namespace qb::test
