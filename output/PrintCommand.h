#pragma once

#include "output/Imprim.h"
#include "platform/printing/PrintControl.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qb {

class CurrentTheme;
class DialogHost;
class FeuilleImp;
class Files;
class ThemeStore;
struct CallingWindow;
struct ProgramState;
struct ThemeRecord;
struct ThemeView;

// The note of the theme the calling window edits, as that window holds it, which may be ahead of
// its file; and the note's font, which the pages take. Lines are separated by "\n".
struct EditedNote {
    QString text;
    PrintFont font;
};

// Printing the current theme, or every theme of the folder, through the print control: the print
// dialog, the copies, and the page layout of one theme. The pages are laid out from the folder's
// table and note files, and from the edited note for the theme being edited: nothing on the
// screen moves. The macro editor prints through the same steps, as the calling window.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    static constexpr char printingMessage[] = "Printing ...";
    static constexpr char endMessage[] = "End of printing.";
    static constexpr char leftoverMessage[] =
        "End of printing. A hidden copy of the document could not be removed: %1";
    static constexpr char cancelledMessage[] = "Printing cancelled.";
    static constexpr char noteUnreadable[] =
        "Printing stopped: the note of \"%1\" could not be read.";
    static constexpr char fileNotWritten[] = "Printing failed: %1 could not be written.";
    static constexpr char printerRefused[] = "Printing failed: the printer %1 did not take the "
                                             "document.";
    static constexpr char printerGone[] = "Printing failed: the printer %1 is no longer available.";
    static constexpr char header[] = "||Quillbox 2.20";
    static constexpr char themeHeading[] = "Selected theme : ";
    static constexpr char abstractHeading[] = "Abstract : ";
    static constexpr char notesHeading[] = "Notes : ";
    // Each document is named after the program and the folder it comes from.
    static constexpr char documentPrefix[] = "Quillbox-";

    enum class Outcome { Printed, Cancelled, Failed };

    PrintCommand(ThemeView& view, ThemeStore& store, const CurrentTheme& current,
                 ProgramState& state, PrintControl& printer, Files& files, DialogHost& dialogs,
                 QObject* parent = nullptr);

    // The current theme's note as both editors hold it, in the font the folder's appearance shows
    // it in.
    EditedNote edited() const;

    // The Print button of the main window: the dialog over the calling window, then the
    // documents, with what happened said in the status line and the focus back in the editor.
    void imprimer(const CallingWindow& caller);

    // The print dialog over the calling window; its choices are kept until the next opening.
    PrintChoices ask(const CallingWindow& caller);
    PrintChoices lastChoices() const { return choices_; }
    // Prints the documents the choices ask for, with the hourglass pointer: the current theme
    // with the edited note, or every theme of the list. The window goes on painting and its timers
    // go on ticking between two pages; while printing runs no other printing starts (it is
    // cancelled), and the themes printed are those of the list as printing began.
    // After a print: the hidden second names of its documents that could not be removed, told
    // in a sentence, or empty. Each document is whole under its own name even then; the user is
    // told where the copy stands, so that it is not left unseen among the documents.
    QString leftoverNotice();
    Outcome print(const PrintChoices& choices, const EditedNote& edited);
    bool printing() const { return notice_ != nullptr; }
    // What went wrong when print() failed, as the user is told.
    QString failure() const { return failure_; }

private:
    // One theme's page layout: what it prints.
    struct PrintedTheme {
        QString wording;
        QVariant abstract;
        // The note's lines, each ended by "\n" but the last.
        QString note;
    };

    std::optional<PrintedTheme> printedTheme(const ThemeRecord& record,
                                             const std::optional<ThemeRecord>& current,
                                             const EditedNote& edited) const;
    void printOneTheme(const PrintedTheme& theme, const PrintFont& noteFont);
    // Starts a document, portrait.
    void startDocument();
    Outcome printCurrent(qint16 copies, const EditedNote& edited);
    Outcome printAll(qint16 copies, const EditedNote& edited);
    // After a stop: a fault of the print control, or a cancel.
    Outcome stopped();
    Outcome fail(const QString& message);

    ThemeView& view_;
    ThemeStore& store_;
    const CurrentTheme& theme_;
    ProgramState& state_;
    PrintControl& printer_;
    Files& files_;
    DialogHost& dialogs_;
    PrintChoices choices_;
    QString failure_;
    // The printing notice while print() runs.
    FeuilleImp* notice_ = nullptr;
};

} // namespace qb
