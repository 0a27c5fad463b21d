#include "folders/OpenDos.h"

#include "core/FolderFiles.h"
#include "core/Registry.h"
#include "folders/DialogLook.h"
#include "platform/CaptionBar.h"
#include "platform/Files.h"
#include "platform/LineFormat.h"
#include "platform/Panel3D.h"
#include "platform/Twips.h"

#include <QListWidget>
#include <QToolButton>

namespace qb {

OpenDos::OpenDos(Purpose purpose, Files& files, const QString& baseDir, QWidget* mainWindow)
    : QDialog(mainWindow), files_(files), baseDir_(baseDir) {
    const bool opening = purpose == Purpose::Open;
    setObjectName("OpenDos");
    setWindowTitle(opening ? openCaption : deleteCaption);
    vsInForm1 = new CaptionBar(this);
    vsInForm1->setCaption(opening ? openCaption : deleteCaption);
    vsInForm1->setIcon(QIcon(opening ? ":/folder_open.ico" : ":/folder_delete.ico"));
    QWidget* surface =
        look::frame(*this, mainWindow, {widthTwips, heightTwips}, {leftTwips, topTwips}, vsInForm1);
    using twips::rect;

    Panel3D1 = new Panel3D(highlight, surface);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setGeometry(rect(120, 240, 3375, 375));
    Panel3D1->setFont(look::arial(8.25, true));
    look::colour(Panel3D1, Qt::black, look::lightGrey);

    Fichier1 = new QListWidget(surface);
    Fichier1->setObjectName("Fichier1");
    Fichier1->setGeometry(rect(120, 720, 3375, 1290));
    Fichier1->setFont(look::arial(8.25, true));
    Fichier1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The registry is a ".dat" file too; it is hidden while this dialog is open, and a copy under
    // another letter case is no folder either.
    const QString registry = Registry::fileName;
    for (const QString& name : files_.listBySuffix(baseDir_, FolderFiles::listExtension)) {
        if (name.compare(registry, Qt::CaseInsensitive) != 0) {
            Fichier1->addItem(name);
        }
    }

    Caract = new Panel3D(noCount, surface);
    Caract->setObjectName("Caract");
    Caract->setGeometry(rect(120, 2400, 3375, 735));
    Caract->setFont(look::arial(8.25, true));
    look::colour(Caract, Qt::black, look::lightGrey);

    Command3D1 = look::pictureButton(surface, "Command3D1", opening ? openButton : deleteButton,
                                     rect(240, 3720, 1335, 975),
                                     QIcon(opening ? ":/folder_open.ico" : ":/folder_delete.ico"));
    Command3D2 = look::pictureButton(surface, "Command3D2", cancelCaption,
                                     rect(2040, 3720, 1335, 975), look::backOutPicture());

    connect(Fichier1, &QListWidget::itemSelectionChanged, this, &OpenDos::showCount);
    connect(Command3D1, &QToolButton::clicked, this, &OpenDos::choose);
    connect(Command3D2, &QToolButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { chosenFolder_.clear(); });
}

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
    const std::optional<QByteArray> bytes = files_.read(baseDir_ + name);
    const QStringList items = bytes ? lines::items(lines::decode(*bytes)) : QStringList();
    if (items.isEmpty()) {
        Caract->clear();
        return;
    }
    const QString& count = items.first();
    Caract->setText(name.chopped(4) + countSeparator + count +
                    (lines::leadingNumber(count) > 1 ? severalThemes : oneTheme));
}

void OpenDos::choose() {
    const QString name = highlighted();
    if (name.isEmpty()) {
        return;
    }
    chosenFolder_ = name.chopped(4);
    accept();
}

} // namespace qb
