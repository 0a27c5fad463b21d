/*
 * Shows what the deletion of one folder covers and brings back a yes or no as the dialog's result.
 * Each show event runs fillList, which takes the notes from the folder's THEMES table and then
 * adds the files named after the folder itself. Confirming and cancelling both empty the list and
 * differ only in accept or reject. No file is removed here.
 */
#include "folders/Suppression.h"

#include "core/Appearance.h"
#include "core/FolderFiles.h"
#include "core/ThemeFiles.h"
#include "platform/storage/Database.h"
#include "platform/storage/LineFormat.h"
#include "platform/widgets/Panel3D.h"

#include <QListWidget>
#include <QToolButton>

namespace qb {
Suppression::Suppression(const QString& baseDir, const QString& folder, QWidget* mainWindow)
    : FormDialog(mainWindow, {.name = "Suppression",
                              .title = frameCaption,
                              .widthTwips = widthTwips,
                              .heightTwips = heightTwips,
                              .leftTwips = leftTwips,
                              .topTwips = topTwips,
                              .icon = ":/folder_delete.ico",
                              .titleOnCaptionBar = false,
                              .captionBarName = "Suppr"}),
      baseDir_(baseDir), folder_(folder) {
    Suppr = form_.captionBar();
    using namespace form;
    const Control controls[] = {
        {.member = Frame,
         .name = "Frame",
         .caption = frameCaption,
         .at = {0, 0, 3495, 4815},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = Dossier,
         .name = "Dossier",
         .caption = noName,
         .in = Frame,
         .at = {240, 480, 3015, 495},
         .font = bold9,
         .fore = Qt::black,
         .back = lightGrey,
         .role = "Folder to delete"},
        {.member = Panel3D1,
         .name = "Panel3D1",
         .caption = listCaption,
         .in = Frame,
         .at = {120, 1080, 2175, 375},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = Liste,
         .name = "Liste",
         .in = Frame,
         .at = {120, 1440, 3255, 1290},
         .font = bold8,
         .fore = Qt::white,
         .back = QColor(128, 128, 128),
         .accessibleName = "Files to delete"},
        {.member = Command3D1,
         .name = "Command3D1",
         .caption = deleteCaption,
         .in = Frame,
         .at = {120, 3480, 1575, 975},
         .font = bold8,
         .picture = QIcon(":/folder_delete.ico")},
        {.member = Command3D2,
         .name = "Command3D2",
         .caption = keepCaption,
         .in = Frame,
         .at = {1920, 3480, 1455, 975},
         .font = bold8,
         .picture = backOutPicture()},
    };
    form_.add(controls);
    // The list is for reading only: no entry can be picked out, because the answer covers all the
    // files together.
    Liste->setSelectionMode(QAbstractItemView::NoSelection);

    connect(Command3D1, &QToolButton::clicked, this, &Suppression::confirm);
    connect(Command3D2, &QToolButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, Liste, &QListWidget::clear);
}

// The list is built here and not in the constructor, so it shows the table's content at the time
// the dialog appears.
void Suppression::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fillList();
}

void Suppression::fillList() {
    // A show event also arrives when the window system restores a minimised window; without this
    // the entries would then be listed twice.
    Liste->clear();
    Dossier->setText(folder_);
    // The folder's own notes, read from its table; a table that cannot be read lists none.
    Database themes;
    if (themes.open(baseDir_ + folder_ + FolderFiles::databaseExtension)) {
        // Each row holds a note's number, not its file name; noteFileName turns the one into the
        // other. Rows are added as they arrive, in whatever order the table gives them, since the
        // query sets none.
        themes.select(QStringLiteral("SELECT Fichier FROM THEMES"), {},
                      [this](const Database::Row& row) {
                          Liste->addItem(themefiles::noteFileName(row.value(0).toLongLong()));
                      });
    }
    // These names are put together without looking at the disk, so they are listed even if a file
    // does not exist or the table could not be opened. For a folder "Notes" the list extension
    // adds "Notes.dat".
    for (const char* extension : {FolderFiles::databaseExtension, FolderFiles::lockExtension,
                                  Appearance::extension, FolderFiles::listExtension}) {
        Liste->addItem(folder_ + extension);
    }
}

// Emptying the list loses nothing the caller needs, as the answer is the accepted result; a later
// show fills it again.
void Suppression::confirm() {
    Liste->clear();
    accept();
}

} // namespace qb
