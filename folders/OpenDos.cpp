/*
 * Lists the folders found in the data directory and hands back the one the user picks. The
 * constructor fills the list once; after that each change of selection runs showCount, which reads
 * the highlighted file for its count, and the Open or Delete button runs choose. Both ask
 * highlighted(), so they follow the list's selection and not its current entry. Entries are file
 * names with their extension, which is cut off only for display and for the result.
 */
#include "folders/OpenDos.h"

#include "core/FolderFiles.h"
#include "core/Registry.h"
#include "platform/storage/Files.h"
#include "platform/storage/LineFormat.h"
#include "platform/widgets/Panel3D.h"

#include <QListWidget>
#include <QToolButton>

namespace qb {
namespace {

const char* pictureOf(OpenDos::Purpose purpose) {
    return purpose == OpenDos::Purpose::Open ? ":/folder_open.ico" : ":/folder_delete.ico";
}

// The base class is built before files_ and baseDir_ exist, so its design is made by a free
// function from the purpose alone.
FormDialog::Design design(OpenDos::Purpose purpose) {
    const char* title =
        purpose == OpenDos::Purpose::Open ? OpenDos::openCaption : OpenDos::deleteCaption;
    return {.name = "OpenDos",
            .title = title,
            .widthTwips = OpenDos::widthTwips,
            .heightTwips = OpenDos::heightTwips,
            .leftTwips = OpenDos::leftTwips,
            .topTwips = OpenDos::topTwips,
            .icon = pictureOf(purpose)};
}

} // namespace

// Only a reference to files is kept, and showCount reads through it later, so files must outlive
// the dialog. The directory is copied.
OpenDos::OpenDos(Purpose purpose, Files& files, const QString& baseDir, QWidget* mainWindow)
    : FormDialog(mainWindow, design(purpose)), files_(files), baseDir_(baseDir) {
    vsInForm1 = form_.captionBar();
    using namespace form;
    const Control controls[] = {
        {.member = Panel3D1,
         .name = "Panel3D1",
         .caption = highlight,
         .at = {120, 240, 3375, 375},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey},
        {.member = Fichier1,
         .name = "Fichier1",
         .at = {120, 720, 3375, 1290},
         .font = bold8,
         .accessibleName = "Folders"},
        {.member = Caract,
         .name = "Caract",
         .caption = noCount,
         .at = {120, 2400, 3375, 735},
         .font = bold8,
         .fore = Qt::black,
         .back = lightGrey,
         .role = "Highlighted folder"},
        {.member = Command3D1,
         .name = "Command3D1",
         .caption = purpose == Purpose::Open ? openButton : deleteButton,
         .at = {240, 3720, 1335, 975},
         .font = bold8,
         .picture = QIcon(pictureOf(purpose))},
        {.member = Command3D2,
         .name = "Command3D2",
         .caption = cancelCaption,
         .at = {2040, 3720, 1335, 975},
         .font = bold8,
         .picture = backOutPicture()},
    };
    form_.add(controls);

    Fichier1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The registry is a ".dat" file too; it is hidden while this dialog is open, and a copy under
    // another letter case is no folder either.
    const QString registry = Registry::fileName;
    for (const QString& name : files_.listBySuffix(baseDir_, FolderFiles::listExtension)) {
        if (name.compare(registry, Qt::CaseInsensitive) != 0) {
            Fichier1->addItem(name);
        }
    }

    // No entry is current until the user highlights one: a list that gets the focus would make
    // its first entry current and draw it as if it were chosen, while nothing is.
    Fichier1->setCurrentIndex(QModelIndex());

    // Connected after the list is filled and its current entry reset, so neither step runs
    // showCount and the count line keeps its "..." until the user highlights something.
    connect(Fichier1, &QListWidget::itemSelectionChanged, this, &OpenDos::showCount);
    connect(Command3D1, &QToolButton::clicked, this, &OpenDos::choose);
    connect(Command3D2, &QToolButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { chosenFolder_.clear(); });
}

// Single selection allows one selected item at most, so the first is the whole answer; an empty
// string means that nothing is highlighted.
QString OpenDos::highlighted() const {
    const QList<QListWidgetItem*> selected = Fichier1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void OpenDos::showCount() {
    const QString name = highlighted();
    if (name.isEmpty()) {
        Caract->setText(noCount);
        return;
    }
    // The path is a plain concatenation, so baseDir must end with a separator.
    const std::optional<QByteArray> bytes = files_.read(baseDir_ + name);
    // The count is the first item of the file, so no more than one is asked for. A file that
    // cannot be read and one without items both give an empty list, which blanks the line.
    const QStringList items = bytes ? lines::leadingItems(*bytes, 1) : QStringList();
    if (items.isEmpty()) {
        Caract->clear();
        return;
    }
    // The count is shown as the file spells it; its number only picks the ending. "Notes.dat" with
    // a first item of "3" gives "Notes : 3 themes.", and with "1" it gives "Notes : 1 theme."
    const QString& count = items.first();
    Caract->setText(name.chopped(4) + countSeparator + count +
                    (lines::leadingNumber(count) > 1 ? severalThemes : oneTheme));
}

// With nothing highlighted the click does nothing and the dialog stays open, so an accepted dialog
// has a folder behind it.
void OpenDos::choose() {
    const QString name = highlighted();
    if (name.isEmpty()) {
        return;
    }
    chosenFolder_ = name.chopped(4);
    accept();
}

} // namespace qb
