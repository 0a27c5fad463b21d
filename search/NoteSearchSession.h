#pragma once

#include <QString>

#include <functional>

namespace qb {

class NoteDocument;
class TextSelection;
struct SearchRequest;

// One window's finding and replacing in the note it shows: what is looked for and what replaces
// it, whole words or not, from the beginning or from the caret, the kind of search last begun for
// Continue, and the number of occurrences the last step met. The matching is the document's; the
// view is told what to select, and asked only where its selection ends.
class NoteSearchSession {
public:
    // Replies of the replace confirmation.
    enum Reply : qint16 {
        Stop = 0,
        ReplaceAndGoOn = 1,
        SkipAndGoOn = 2,
        ReplaceAndStop = 3,
        ReplaceAllTheRest = 4,
    };

    // Asked by replace() and its Continue before each replacement, with the occurrence selected;
    // returns a Reply (any other value stops). Without one, every occurrence is replaced without
    // asking.
    using ReplaceConfirmation = std::function<qint16()>;

    NoteSearchSession(NoteDocument& note, TextSelection& selection);

    void setReplaceConfirmation(ReplaceConfirmation confirm);

    // The texts and options the user chose: the replacement only when asked for replacing.
    void take(const SearchRequest& request);
    void setFindText(const QString& text) { findText_ = text; }
    void setReplaceText(const QString& text) { replaceText_ = text; }
    void setWholeWord(bool on) { wholeWord_ = on; }
    void setFromStart(bool on) { fromStart_ = on; }

    // Takes the request and begins what it asks for: find() for a search, replace() for a
    // replace.
    int begin(const SearchRequest& request);
    // Selects the next occurrence, from the beginning or from the end of the selection.
    int find();
    // Goes through the occurrences from there, asking the confirmation before each one.
    int replace();
    // Repeats the last find or replace from the end of the selection towards the end of the text;
    // never starts over. Nothing before a first find or replace.
    int continueLast();
    // After find, replace or continueLast: the number of occurrences met, replaced or not (find
    // meets at most one); 0 when nothing was found.
    int result() const { return result_; }

private:
    enum class Kind { None, Find, Replace };

    qsizetype start() const;
    int findOnce(qsizetype position);
    int replaceEach(qsizetype position);

    NoteDocument& note_;
    TextSelection& selection_;
    QString findText_;
    QString replaceText_;
    bool wholeWord_ = false;
    bool fromStart_ = false;
    int result_ = 0;
    Kind last_ = Kind::None;
    ReplaceConfirmation confirm_;
};

} // namespace qb
