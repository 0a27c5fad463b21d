#pragma once

#include "output/Imprim.h"

#include <QObject>

namespace qb {

class DialogHost;
class EditorControl;
class PrintControl;
class ThemeSelection;
class ThemeStore;
struct CallingWindow;
struct ProgramState;
struct ThemeContext;
struct ThemeView;

// Printing the current theme, or every theme of the folder, through the print control: the print
// dialog, the copies, and the page layout of one theme. The macro editor prints through the same
// steps, as the calling window.
class PrintCommand : public QObject {
    Q_OBJECT
public:
    static constexpr char printingMessage[] = "Printing ...";
    static constexpr char endMessage[] = "End of printing.";
    static constexpr char cancelledMessage[] = "Printing cancelled.";
    static constexpr char header[] = "||Quillbox 2.20";
    static constexpr char themeHeading[] = "Selected theme : ";
    static constexpr char abstractHeading[] = "Abstract : ";
    static constexpr char notesHeading[] = "Notes : ";
    // Each document is named after the program and the folder it comes from.
    static constexpr char documentPrefix[] = "Quillbox-";

    enum class Outcome { Printed, Cancelled };

    PrintCommand(ThemeView& view, ThemeSelection& selection, ThemeStore& store,
                 ThemeContext& context, ProgramState& state, PrintControl& printer,
                 DialogHost& dialogs, QObject* parent = nullptr);

    // The Print button of the main window: the dialog over the calling window, then the
    // documents, with what happened said in the status line and the focus back in the editor.
    void imprimer(const CallingWindow& caller);

    // The print dialog over the calling window; its choices are kept until the next opening.
    PrintChoices ask(const CallingWindow& caller);
    PrintChoices lastChoices() const { return choices_; }
    // Prints the documents the choices ask for, with the hourglass pointer: the calling window's
    // note for the current theme, or every theme of the list loaded in turn.
    Outcome print(const PrintChoices& choices, const CallingWindow& caller);
    // The page layout of one theme, printed into the document already started: the wording of
    // the theme list, the abstract of the current record and the note of the caller's editor.
    void printOneTheme(const CallingWindow& caller);

private:
    void printOneTheme(EditorControl& note);
    Outcome printCurrent(qint16 copies, EditorControl& note);
    Outcome printAll(qint16 copies);

    ThemeView& view_;
    ThemeSelection& selection_;
    ThemeStore& store_;
    ThemeContext& context_;
    ProgramState& state_;
    PrintControl& printer_;
    DialogHost& dialogs_;
    PrintChoices choices_;
};

} // namespace qb
