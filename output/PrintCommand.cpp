#include "output/PrintCommand.h"

#include "core/CallingWindows.h"
#include "core/ProgramState.h"
#include "core/ThemeFiles.h"
#include "output/FeuilleImp.h"
#include "platform/printing/PrintControl.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "platform/widgets/WaitCursor.h"
#include "themes/ThemeContext.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QCoreApplication>
#include <QTextBlock>

namespace qb {
namespace {

// How many note lines are printed between two looks at the notice's Cancel button.
constexpr int cancelCheckLines = 200;

} // namespace

PrintCommand::PrintCommand(ThemeView& view, ThemeSelection& selection, ThemeStore& store,
                           ThemeContext& context, ProgramState& state, PrintControl& printer,
                           DialogHost& dialogs, QObject* parent)
    : QObject(parent), view_(view), selection_(selection), store_(store), context_(context),
      state_(state), printer_(printer), dialogs_(dialogs) {}

PrintChoices PrintCommand::ask(const CallingWindow& caller) {
    Imprim imprim(caller, printer_, dialogs_);
    dialogs_.exec(imprim);
    choices_ = imprim.choices();
    return choices_;
}

void PrintCommand::imprimer(const CallingWindow& caller) {
    const PrintChoices choices = ask(caller);
    caller.editor.setFocus();
    const Outcome outcome = choices.go == 0 ? Outcome::Cancelled : print(choices, caller);
    view_.status.say(outcome == Outcome::Printed ? endMessage : cancelledMessage);
    caller.editor.setFocus();
}

PrintCommand::Outcome PrintCommand::print(const PrintChoices& choices,
                                          const CallingWindow& caller) {
    WaitCursor hourglass;
    printer_.clearDocuments();
    printer_.setDocumentName(documentPrefix + state_.currentFolder);
    return choices.printAll != 0 ? printAll(choices.copies)
                                 : printCurrent(choices.copies, caller.editor);
}

PrintCommand::Outcome PrintCommand::printCurrent(qint16 copies, EditorControl& note) {
    for (int copy = 1; copy <= copies; ++copy) {
        printer_.action(PrintControl::StartDoc);
        if (printer_.abortDoc()) {
            return Outcome::Cancelled;
        }
        printOneTheme(note);
        if (printer_.abortDoc()) {
            return Outcome::Cancelled;
        }
        printer_.action(PrintControl::EndDoc);
    }
    return Outcome::Printed;
}

PrintCommand::Outcome PrintCommand::printAll(qint16 copies) {
    // Each theme is loaded as a choice in the list is, which the editor leaves first: a modified
    // note is written before another one replaces it.
    selection_.saveOnLeavingEditor();
    for (int copy = 1; copy <= copies; ++copy) {
        printer_.action(PrintControl::StartDoc);
        const int last = std::min<int>(context_.count, view_.liste.count()) - 1;
        for (int p = 0; p <= last; ++p) {
            view_.liste.setText(view_.liste.entry(p));
            selection_.loadChosenEntry(p);
            if (printer_.abortDoc()) {
                return Outcome::Cancelled;
            }
            printOneTheme(view_.editor);
            if (printer_.abortDoc()) {
                return Outcome::Cancelled;
            }
            if (p != last) {
                printer_.action(PrintControl::NewPage);
            }
        }
        printer_.action(PrintControl::EndDoc);
    }
    return Outcome::Printed;
}

void PrintCommand::printOneTheme(const CallingWindow& caller) {
    printOneTheme(caller.editor);
}

void PrintCommand::printOneTheme(EditorControl& note) {
    FeuilleImp notice(&view_.window, [this] { printer_.abort(); });
    notice.showNow();
    PrintControl& p = printer_;
    p.setHeader(header);
    p.setFontName("Arial");
    p.setFontBold(false);
    view_.status.say(printingMessage);
    p.setOrientation(QPageLayout::Portrait);

    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    p.print(themeHeading);
    p.setFontSize(15);
    p.setFontUnderline(false);
    p.setFontBold(true);
    p.setFontItalic(false);
    p.print(view_.liste.text());
    p.print({});
    p.print({});

    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setFontBold(false);
    p.setFontItalic(true);
    p.print(abstractHeading);
    p.setFontUnderline(false);
    p.setFontItalic(false);
    const QVariant abstract = store_.records().field(themefiles::abstractField);
    p.print(abstract.isNull() ? QString() : abstract.toString());
    p.print({});
    p.print({});

    p.setFontSize(12);
    p.setFontBold(true);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    p.print(notesHeading);
    p.print({});

    const QFont font = note.font();
    p.setFontName(font.family());
    p.setFontSize(font.pointSizeF());
    p.setFontBold(font.bold());
    p.setFontUnderline(font.underline());
    p.setFontItalic(font.italic());
    // An empty note has no line to print, though the editor shows one to type on. The lines are
    // read straight from the text; the caret then stands on the last one, as if it had been
    // moved from line to line, without the editor redrawing for every line.
    if (!note.document()->isEmpty()) {
        int printed = 0;
        for (QTextBlock line = note.document()->begin(); line.isValid(); line = line.next()) {
            p.print(line.text());
            // Now and then the notice's Cancel is heard; after it nothing more is printed.
            if (++printed % cancelCheckLines == 0) {
                QCoreApplication::processEvents();
            }
        }
        note.setCurrentLine(note.lineCount());
    }
    QCoreApplication::processEvents();
}

} // namespace qb
