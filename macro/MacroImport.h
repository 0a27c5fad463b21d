#pragma once

#include <QObject>

namespace qb {

class CallingWindows;
class DialogHost;
class MacroText;
class TextImport;

// The two commands of the Files menu that take a text file through the shared import dialog:
// Import replaces the note file at once and shows it; Insert puts the file's text at the caret
// and leaves the note file to the next write. Either one that fails leaves the note file and the
// text as they were, and says so.
class MacroImport : public QObject {
    Q_OBJECT
public:
    static constexpr char insertCaption[] = "Insert";
    static constexpr char insertFailed[] = "The file could not be inserted!";

    MacroImport(MacroText& window, TextImport& import, CallingWindows& callers,
                DialogHost& dialogs);

private:
    void importFile();
    void insertFile();
    void tell(const QString& text);

    MacroText& window_;
    TextImport& import_;
    CallingWindows& callers_;
    DialogHost& dialogs_;
};

} // namespace qb
