/*
 * Builds one reusable dialog and turns its widgets into a SearchRequest that callers read by
 * reference. Each round runs through ask(): prepare() resets the texts and fits the dialog to the
 * caller, the host runs it, and confirm() fills request_ before closing. Cancelling leaves no
 * flag; it empties the searched text, and askForEditor() takes that emptiness as nothing to do.
 * Since request_ is a member, the next round overwrites what an earlier caller was given.
 */
#include "search/ChRemp.h"

#include "core/CallingWindows.h"
#include "platform/widgets/DialogHost.h"
#include "platform/widgets/EditorControl.h"
#include "platform/widgets/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <limits>

namespace qb {

ChRemp::ChRemp(const EditorControl& mainEditor)
    : FormDialog(nullptr, {.name = "ChRemp",
                           .title = title,
                           .widthTwips = widthTwips,
                           .heightTwips = heightTwips,
                           .leftTwips = leftTwips,
                           .topTwips = topTwips,
                           .icon = ":/app.ico"}) {
    using namespace form;
    // The colours are read once, while the dialog is built; prepare() does not read them again.
    const QColor fore = mainEditor.foreColor();
    const QColor back = mainEditor.backColor();
    const Control controls[] = {
        {.member = Etiquette1,
         .name = "Etiquette1",
         .caption = searchedCaption,
         .at = {240, 120, 4320, 255},
         .font = bold8},
        {.member = Search,
         .name = "Search",
         .at = {240, 390, 4320, 360},
         .font = bold8,
         .fore = fore,
         .back = back,
         .accessibleName = searchedCaption},
        {.member = Etiquette2,
         .name = "Etiquette2",
         .caption = substituteCaption,
         .at = {240, 900, 4320, 255},
         .font = bold8},
        {.member = Replace,
         .name = "Replace",
         .at = {240, 1170, 4320, 360},
         .font = bold8,
         .fore = fore,
         .back = back,
         .accessibleName = substituteCaption},
        {.member = Option2,
         .name = "Option2",
         .caption = successivelyCaption,
         .at = {240, 1740, 2040, 300},
         .font = bold8},
        {.member = Option1,
         .name = "Option1",
         .caption = allCaption,
         .at = {2400, 1740, 2160, 300},
         .font = bold8},
        {.member = Coche,
         .name = "Coche",
         .caption = wholeWordsCaption,
         .at = {240, 2220, 4320, 300},
         .font = bold8},
        {.member = Check,
         .name = "Check",
         .caption = fromBeginningCaption,
         .at = {240, 2580, 4320, 300},
         .font = bold8},
        {.member = Commande1,
         .name = "Commande1",
         .caption = searchCaption,
         .at = {480, 3240, 1680, 420},
         .font = bold8},
        {.member = Commande2,
         .name = "Commande2",
         .caption = cancelCaption,
         .at = {2640, 3240, 1680, 420},
         .font = bold8},
    };
    // The widget pointers have no value before this call, so everything that touches a widget has
    // to come after it.
    form_.add(controls);
    // A text box keeps 32,767 characters unless told otherwise and drops the rest without a
    // word; a text pasted here or taken from the note's selection is searched or put in whole.
    for (QLineEdit* box : {Search, Replace}) {
        box->setMaxLength(std::numeric_limits<int>::max());
    }
    // Set here and not in prepare(), so that a later round finds the option the user last chose.
    Option1->setChecked(true);
    // Enter in the boxes searches.
    Commande1->setDefault(true);

    connect(Commande1, &QPushButton::clicked, this, &ChRemp::confirm);
    connect(Commande2, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the window's close button cancel as Cancel does.
    connect(this, &QDialog::rejected, this, [this] { request_.searchText.clear(); });
}

// Whether the dialog was confirmed or cancelled is not returned separately: after a cancel the
// searched text is empty, while the other fields may still hold values from an earlier round.
const SearchRequest& ChRemp::ask(DialogHost& host, const CallingWindow& caller,
                                 SearchRequest::Mode mode) {
    prepare(caller, mode);
    host.exec(*this);
    return request_;
}

// Confirming with an empty box ends the same way as Cancel: null, and the focus back in the
// caller's editor. Otherwise the pointer leads to request_ itself, valid as long as the dialog
// lives.
const SearchRequest* ChRemp::askForEditor(DialogHost& host, const CallingWindow& caller,
                                          SearchRequest::Mode mode) {
    ask(host, caller, mode);
    if (request_.searchText.isEmpty()) {
        caller.editor.setFocus();
        return nullptr;
    }
    return &request_;
}

void ChRemp::prepare(const CallingWindow& caller, SearchRequest::Mode mode) {
    // Stored before the dialog is shown because confirm() reads it to decide whether the
    // replacement text is taken.
    request_.mode = mode;
    // The dialog belongs to no window, so that it outlives a macro editor that called it; it is
    // only kept above the caller.
    winId();
    // winId() has just forced the native window into being; without it windowHandle() would be
    // null before the first showing and the dialog would not be tied to its caller.
    if (QWindow* own = windowHandle()) {
        own->setTransientParent(caller.window.window()->windowHandle());
    }
    // From the caller's outer frame, as every dialog stands over its caller.
    move(caller.window.frameGeometry().topLeft() + twips::point(leftTwips, topTwips));
    // Hiding does not uncheck: confirm() still reads Option2 for a macro editor, so its request
    // carries the choice last made in the main window.
    Option1->setVisible(!caller.macroEditor);
    Option2->setVisible(!caller.macroEditor);

    const bool replacing = mode == SearchRequest::Replace;
    for (QWidget* w : std::initializer_list<QWidget*>{Replace, Etiquette2, Option1, Option2}) {
        w->setEnabled(replacing);
    }
    // The replacement starts empty each time, while the searched text starts as the caller's
    // selection, itself selected so that typing overwrites it. With nothing selected the box is
    // empty.
    Replace->clear();
    Search->setText(caller.editor.selectedText());
    Search->selectAll();
    Search->setFocus();
}

void ChRemp::confirm() {
    // Only Option2 is tested; anything else counts as replacing all, which matches the option
    // checked at construction.
    request_.replyMode =
        Option2->isChecked() ? SearchRequest::Successively : SearchRequest::AllSubstitute;
    request_.wholeWord = Coche->isChecked();
    request_.startOption = Check->isChecked() ? 1 : 0;
    request_.searchText = Search->text();
    // A plain search leaves the previous replacement text in place; the mode tells the reader of
    // the request whether it applies.
    if (request_.mode == SearchRequest::Replace) {
        request_.replacementText = Replace->text();
    }
    // Comes last, since it ends the modal run and ask() then hands request_ out.
    accept();
}

} // namespace qb
