#pragma once

#include <QString>

namespace qb {

class DialogHost;
class Files;
class MacroText;

// Writing the macro editor's text to the theme's note file. A note that cannot be written is never
// dropped: the user is told, and the text stays in the window until it is written or the user
// chooses to leave without it.
class MacroNote {
public:
    static constexpr char notWritten[] =
        "The note could not be written to %1. Its text is still in the macro editor.";
    static constexpr char notWrittenOnExit[] =
        "The note could not be written to %1.\n\nStay in the macro editor to keep its text, or "
        "leave without saving it?";
    static constexpr char stayCaption[] = "Stay";
    static constexpr char leaveCaption[] = "Leave without saving";
    // The question's objectName, and those of its two buttons.
    static constexpr char questionName[] = "NoteNotWritten";
    static constexpr char stayName[] = "Stay";
    static constexpr char leaveName[] = "Leave";

    MacroNote(MacroText& window, DialogHost& dialogs, Files& files, QString path);

    const QString& path() const { return path_; }

    // Writes the text only when it was changed since it was loaded or last written.
    void save();
    // Writes the text; false, once the user has been told, when it could not be written.
    bool write();
    // Writes the text before the window is left; false when it could not be written and the user
    // chose to stay.
    bool writeBeforeLeaving();

private:
    MacroText& window_;
    DialogHost& dialogs_;
    Files& files_;
    QString path_;
};

} // namespace qb
