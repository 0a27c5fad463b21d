#include "output/PrintCommand.h"

#include "core/CallingWindows.h"
#include "core/ProgramState.h"
#include "core/ThemeFiles.h"
#include "output/FeuilleImp.h"
#include "platform/printing/PrintControl.h"
#include "platform/storage/Files.h"
#include "platform/text/NoteDocument.h"
#include "platform/text/NoteText.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/SimpleCombo.h"
#include "platform/widgets/StatusLine.h"
#include "platform/widgets/WaitCursor.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeList.h"
#include "themes/ThemeSelection.h"
#include "themes/ThemeStore.h"
#include "themes/ThemeView.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace qb {

PrintCommand::PrintCommand(ThemeView& view, ThemeStore& store, const CurrentTheme& current,
                           ProgramState& state, PrintControl& printer, Files& files,
                           DialogHost& dialogs, QObject* parent)
    : QObject(parent), view_(view), store_(store), theme_(current), state_(state),
      printer_(printer), files_(files), dialogs_(dialogs) {}

EditedNote PrintCommand::edited() const {
    const AppearanceSettings& look = state_.appearance;
    return {theme_.note().plainText(),
            {look.fontName, state_.noteFontSize, look.bold.value != 0, look.italic.value != 0,
             look.underline.value != 0}};
}

PrintChoices PrintCommand::ask(const CallingWindow& caller) {
    Imprim imprim(caller, printer_, dialogs_);
    dialogs_.exec(imprim);
    choices_ = imprim.choices();
    return choices_;
}

void PrintCommand::imprimer(const CallingWindow& caller) {
    if (printing()) {
        return;
    }
    const PrintChoices choices = ask(caller);
    caller.editor.setFocus();
    // The edited note is taken only once there is something to print.
    const Outcome outcome = choices.go == 0 ? Outcome::Cancelled : print(choices, edited());
    const QString notice = outcome == Outcome::Printed ? leftoverNotice() : QString();
    view_.status.say(outcome == Outcome::Printed     ? notice.isEmpty() ? endMessage : notice
                     : outcome == Outcome::Cancelled ? QString(cancelledMessage)
                                                     : failure_);
    caller.editor.setFocus();
}

QString PrintCommand::leftoverNotice() {
    const QStringList left = printer_.takeLeftovers();
    return left.isEmpty() ? QString() : QString(leftoverMessage).arg(left.join(", "));
}

PrintCommand::Outcome PrintCommand::print(const PrintChoices& choices, const EditedNote& edited) {
    // Reached from an event handled between two pages: the printing going on is left alone.
    if (printing()) {
        return Outcome::Cancelled;
    }
    printer_.takeLeftovers();
    WaitCursor hourglass;
    failure_.clear();
    printer_.clearDocuments();
    printer_.setDocumentName(documentPrefix + state_.currentFolder);
    // The notice shows from the first theme to the last: put up and taken down again for each of
    // a thousand themes, it would cost more than their pages, and look the same.
    FeuilleImp notice(&view_.window, [this] { printer_.abort(); });
    notice_ = &notice;
    const Outcome outcome = choices.printAll != 0 ? printAll(choices.copies, edited)
                                                  : printCurrent(choices.copies, edited);
    notice_ = nullptr;
    return outcome;
}

PrintCommand::Outcome PrintCommand::fail(const QString& message) {
    // What was printed of the document is not sent, nor left as a file.
    printer_.abort();
    failure_ = message;
    return Outcome::Failed;
}

PrintCommand::Outcome PrintCommand::stopped() {
    const std::optional<PrintFault>& fault = printer_.fault();
    if (!fault) {
        return Outcome::Cancelled;
    }
    if (fault->kind == PrintFault::Kind::PrinterGone) {
        return fail(QString(printerGone).arg(fault->where));
    }
    return fail(QString(printer_.printsToPdf() ? fileNotWritten : printerRefused)
                    .arg(QDir::toNativeSeparators(fault->where)));
}

std::optional<PrintCommand::PrintedTheme>
PrintCommand::printedTheme(const ThemeRecord& record, const std::optional<ThemeRecord>& current,
                           const EditedNote& edited) const {
    if (current && current->rowId == record.rowId) {
        return PrintedTheme{record.wording, record.abstract, edited.text};
    }
    const std::optional<QByteArray> bytes =
        files_.read(state_.path(themefiles::noteFileName(record.noteNumber)));
    if (!bytes) {
        return std::nullopt;
    }
    // Read as the editor reads it, line ends and encoding alike.
    return PrintedTheme{record.wording, record.abstract, notetext::decode(*bytes).text};
}

void PrintCommand::startDocument() {
    // A document's pages take the orientation the printer has when it starts, and every theme is
    // printed portrait, whatever the printer dialog was given.
    printer_.setOrientation(QPageLayout::Portrait);
    printer_.action(PrintControl::StartDoc);
}

PrintCommand::Outcome PrintCommand::printCurrent(qint16 copies, const EditedNote& edited) {
    const std::optional<ThemeRecord> current = store_.currentRecord();
    if (!current) {
        return fail(ThemeSelection::notFound);
    }
    const PrintedTheme theme = *printedTheme(*current, current, edited);
    for (int copy = 1; copy <= copies; ++copy) {
        startDocument();
        if (printer_.abortDoc()) {
            return stopped();
        }
        printOneTheme(theme, edited.font);
        if (printer_.abortDoc()) {
            return stopped();
        }
        printer_.action(PrintControl::EndDoc);
        if (printer_.abortDoc()) {
            return stopped();
        }
    }
    return Outcome::Printed;
}

PrintCommand::Outcome PrintCommand::printAll(qint16 copies, const EditedNote& edited) {
    const std::optional<ThemeRecord> current = store_.currentRecord();
    const std::optional<QList<ThemeRecord>> records = store_.allRecords();
    // Each entry of the list prints the first row of its wording, as choosing it loads that row.
    QHash<QString, qsizetype> rowOf;
    for (qsizetype i = 0; records && i < records->size(); ++i) {
        const QString key = ThemeList::folded((*records)[i].wording);
        if (!rowOf.contains(key)) {
            rowOf.insert(key, i);
        }
    }
    // The list as it stands now, though the window may change between two pages.
    QStringList entries;
    for (int p = 0; p < std::min<int>(theme_.count(), view_.list.count()); ++p) {
        entries << view_.list.at(p);
    }
    for (int copy = 1; copy <= copies; ++copy) {
        startDocument();
        if (printer_.abortDoc()) {
            return stopped();
        }
        const int last = int(entries.size()) - 1;
        for (int p = 0; p <= last; ++p) {
            const QString& entry = entries[p];
            const auto row = rowOf.constFind(ThemeList::folded(entry));
            const std::optional<PrintedTheme> theme =
                row == rowOf.cend() ? std::nullopt
                                    : printedTheme((*records)[*row], current, edited);
            if (!theme) {
                return fail(QString(noteUnreadable).arg(entry));
            }
            printOneTheme(*theme, edited.font);
            if (printer_.abortDoc()) {
                return stopped();
            }
            if (p != last) {
                printer_.action(PrintControl::NewPage);
            }
        }
        printer_.action(PrintControl::EndDoc);
        if (printer_.abortDoc()) {
            return stopped();
        }
    }
    return Outcome::Printed;
}

void PrintCommand::printOneTheme(const PrintedTheme& theme, const PrintFont& noteFont) {
    if (!notice_->isVisible()) {
        notice_->showNow();
    }
    PrintControl& p = printer_;
    p.setHeader(header);
    p.setFontName("Arial");
    p.setFontBold(false);
    view_.status.say(printingMessage);

    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    p.print(themeHeading);
    p.setFontSize(15);
    p.setFontUnderline(false);
    p.setFontBold(true);
    p.setFontItalic(false);
    p.print(theme.wording);
    p.print({});
    p.print({});

    p.setFontSize(12);
    p.setFontUnderline(true);
    p.setFontBold(false);
    p.setFontItalic(true);
    p.print(abstractHeading);
    p.setFontUnderline(false);
    p.setFontItalic(false);
    p.print(theme.abstract.isNull() ? QString() : theme.abstract.toString());
    p.print({});
    p.print({});

    p.setFontSize(12);
    p.setFontBold(true);
    p.setFontUnderline(true);
    p.setFontItalic(true);
    p.print(notesHeading);
    p.print({});

    p.setFontName(noteFont.name);
    p.setFontSize(noteFont.size);
    p.setFontBold(noteFont.bold);
    p.setFontUnderline(noteFont.underline);
    p.setFontItalic(noteFont.italic);
    // An empty note has no line to print, though the editor shows one to type on.
    const QString& note = theme.note;
    qsizetype pages = p.pageCount();
    for (qsizetype from = 0; !note.isEmpty() && from <= note.size() && !p.abortDoc();) {
        qsizetype end = note.indexOf(u'\n', from);
        end = end < 0 ? note.size() : end;
        p.print(note, from, end - from);
        from = end + 1;
        // At each page the window paints and ticks, and the notice's Cancel is heard; after it
        // nothing more is printed. Input to the other windows waits: the notice is modal.
        if (p.pageCount() != pages) {
            pages = p.pageCount();
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
}

} // namespace qb
