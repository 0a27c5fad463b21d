#include "output/Import.h"

#include "core/CallingWindows.h"
#include "output/DialogFrame.h"
#include "platform/storage/Files.h"
#include "platform/widgets/CaptionBar.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QToolButton>

namespace qb {
namespace {

const QColor darkBlue(0, 0, 128);
constexpr int pathRole = Qt::UserRole;

// The volume that holds the path: the one with the longest root that begins it.
int volumeOf(const QList<Import::Volume>& volumes, const QString& path) {
    int best = -1;
    for (int i = 0; i < volumes.size(); ++i) {
        const QString& root = volumes[i].root;
        // The slash is added so that a root of /mnt/a does not claim /mnt/ab; the root / already
        // ends in one and would otherwise become // and match nothing below it.
        const bool holds = path == root || path.startsWith(root.endsWith('/') ? root : root + '/');
        // For /home/u both / and /home match, and the longer /home wins. Of two equal roots the
        // first is kept.
        if (holds && (best < 0 || root.size() > volumes[best].root.size())) {
            best = i;
        }
    }
    // Stays -1 when no root holds the path; used as a combo box index, that shows no volume as
    // chosen.
    return best;
}

FormDialog::Design design(const QString& caption) {
    return {.name = "Import",
            .title = caption,
            .widthTwips = Import::widthTwips,
            .heightTwips = Import::heightTwips,
            .leftTwips = dialogframe::rightOfCallerTwips,
            .topTwips = dialogframe::belowCallerTwips};
}

} // namespace

QList<Import::Volume> Import::mountedVolumes() {
    QList<Volume> volumes;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (info.isValid()) {
            // A volume that is not ready is listed all the same, with the flag cleared, and
            // driveChanged looks at the flag when it is picked.
            volumes.append({info.rootPath(), info.displayName(),
                            info.isReady() && QFileInfo(info.rootPath()).isReadable()});
        }
    }
    return volumes;
}

Import::Import(const CallingWindow& caller, Files& files, const QString& importDir,
               QList<Volume> volumes, Remember remember, const QString& caption)
    : FormDialog(&caller.window, design(caption)), files_(files), volumes_(std::move(volumes)),
      remember_(std::move(remember)) {
    vsInForm1 = form_.captionBar();
    vsInForm1->setIcon(dialogframe::importPicture());
    using namespace form;
    const Control controls[] = {
        {.member = Lecteur,
         .name = "Lecteur",
         .at = {120, 90, 3375, 330},
         .font = bold8,
         .fore = darkBlue,
         .back = Qt::white,
         .accessibleName = "Volume"},
        {.member = Répertoire,
         .name = "Répertoire",
         .at = {120, 510, 1635, 1710},
         .font = bold8,
         .fore = darkBlue,
         .back = Qt::white,
         .accessibleName = "Directories"},
        {.member = Fichier,
         .name = "Fichier",
         .at = {1860, 510, 1635, 1710},
         .font = bold8,
         .fore = darkBlue,
         .back = Qt::white,
         .accessibleName = "Files"},
        {.member = Command3D1,
         .name = "Command3D1",
         .caption = importCaption,
         .at = {120, 2310, 1095, 780},
         .font = bold8,
         .picture = dialogframe::importPicture()},
        {.member = Command3D2,
         .name = "Command3D2",
         .caption = rememberCaption,
         .at = {1260, 2310, 1095, 780},
         .font = bold8,
         .picture = dialogframe::rememberPicture()},
        {.member = Commande1,
         .name = "Commande1",
         .caption = cancelCaption,
         .at = {2400, 2505, 1095, 375},
         .font = bold8},
    };
    form_.add(controls);
    // The items go in the order of volumes_, so an index in Lecteur is also an index into
    // volumes_. volumeOf and driveChanged both rely on this.
    for (const Volume& v : volumes_) {
        Lecteur->addItem(v.name.isEmpty() || v.name == v.root ? v.root
                                                              : v.root + "  [" + v.name + "]");
    }
    Fichier->setSelectionMode(QAbstractItemView::SingleSelection);

    // The directory handed in may be empty or may have gone since; the process's current directory
    // takes its place then.
    const QString start =
        !importDir.isEmpty() && QFileInfo(importDir).isDir() ? importDir : QDir::currentPath();
    {
        const QSignalBlocker quiet(Lecteur);
        Lecteur->setCurrentIndex(volumeOf(volumes_, QDir::cleanPath(start)));
    }
    setDirectory(start);

    // Connected only after the first volume has been set: driveChanged goes to the root of the
    // volume, which would replace the starting directory.
    connect(Lecteur, &QComboBox::currentIndexChanged, this, &Import::driveChanged);
    // The path is taken out of the item as a string of its own before the call, because
    // setDirectory clears the list and so deletes the item that was activated.
    connect(Répertoire, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { setDirectory(item->data(pathRole).toString()); });
    connect(Fichier, &QListWidget::itemActivated, this, &Import::choose);
    // With nothing selected the button does nothing and the dialog stays open.
    connect(Command3D1, &QToolButton::clicked, this, [this] {
        const QList<QListWidgetItem*> selected = Fichier->selectedItems();
        if (!selected.isEmpty()) {
            choose(selected.first());
        }
    });
    connect(Command3D2, &QToolButton::clicked, this, [this] { remember_(directory_); });
    connect(Commande1, &QPushButton::clicked, this, &QDialog::reject);
}

void Import::driveChanged(int index) {
    // The index is -1 when the combo box has no current item.
    if (index < 0 || index >= volumes_.size()) {
        return;
    }
    // A volume that cannot be read leaves the directories as they were, and nothing to import
    // until another one is chosen.
    if (!volumes_[index].ready) {
        Command3D1->setEnabled(false);
        return;
    }
    Command3D1->setEnabled(true);
    setDirectory(volumes_[index].root);
}

void Import::setDirectory(const QString& dir) {
    // Made absolute and clean first, so that the climb below starts from a full path without . or
    // .. parts.
    directory_ = QDir::cleanPath(QDir(dir).absolutePath());
    Répertoire->clear();
    // The directories leading to this one, then the ones inside it, each indented by its depth.
    QStringList chain;
    // Climbs until cdUp fails at the root, putting each parent in front: /home/u gives /, /home,
    // /home/u.
    for (QDir up(directory_);;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp()) {
            break;
        }
    }
    const QString indent = QStringLiteral("  ");
    for (int depth = 0; depth < chain.size(); ++depth) {
        // The root has no file name of its own, so the first entry shows its whole path and the
        // later ones just their last part.
        const QString name = depth == 0 ? chain[depth] : QFileInfo(chain[depth]).fileName();
        auto* item = new QListWidgetItem(indent.repeated(depth) + name, Répertoire);
        // The visible text is indented and shortened, so the full path is kept beside it for the
        // activation handler.
        item->setData(pathRole, chain[depth]);
        if (depth == chain.size() - 1) {
            Répertoire->setCurrentItem(item);
        }
    }
    const QDir here(directory_);
    for (const QString& sub : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Subdirectories sit one level deeper than the current directory: below /home/u the chain
        // has three entries, so they are indented by six spaces.
        auto* item = new QListWidgetItem(indent.repeated(int(chain.size())) + sub, Répertoire);
        item->setData(pathRole, here.absoluteFilePath(sub));
    }
    listFiles();
}

void Import::listFiles() {
    QStringList names;
    for (const char* pattern : patterns) {
        names += files_.listBySuffix(directory_, pattern);
    }
    // Hidden files are not offered, as the file list of any desktop does not.
    names.removeIf([](const QString& name) { return name.startsWith('.'); });
    // The names arrive grouped by suffix and are merged into one order here. Names that differ
    // only in case are then compared exactly, which puts A.txt before a.txt and gives std::sort a
    // definite order for them.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    Fichier->clear();
    Fichier->addItems(names);
}

void Import::choose(QListWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    // File items carry the bare name, so it is joined to the directory the list was filled from.
    chosen_ = QDir(directory_).filePath(item->text());
    // Set before accept, so that whoever is told of the dialog's end already finds the file and
    // the flag in place.
    cancelled_ = 0;
    accept();
}

} // namespace qb
