#include "folders/Suppression.h"

#include "core/Appearance.h"
#include "core/FolderFiles.h"
#include "core/ThemeFiles.h"
#include "folders/DialogLook.h"
#include "platform/CaptionBar.h"
#include "platform/Files.h"
#include "platform/LineFormat.h"
#include "platform/Panel3D.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QListWidget>
#include <QToolButton>

namespace qb {
namespace {

constexpr char journalSuffix[] = "-journal";

} // namespace

Suppression::Suppression(Files& files, const QString& baseDir, const QString& folder,
                         QWidget* mainWindow)
    : QDialog(mainWindow), files_(files), baseDir_(baseDir), folder_(folder) {
    setObjectName("Suppression");
    setWindowTitle(frameCaption);
    Suppr = new CaptionBar(this);
    Suppr->setObjectName("Suppr");
    Suppr->setIcon(QIcon(":/folder_delete.ico"));
    QWidget* surface =
        look::frame(*this, mainWindow, {widthTwips, heightTwips}, {leftTwips, topTwips}, Suppr);
    using twips::rect;

    Frame = new Frame3D(frameCaption, surface);
    Frame->setObjectName("Frame");
    Frame->setGeometry(rect(0, 0, 3495, 4815));
    Frame->setFont(look::arial(8.25, true));
    look::colour(Frame, Qt::black, look::lightGrey);

    Dossier = new Panel3D(noName, Frame);
    Dossier->setObjectName("Dossier");
    Dossier->setGeometry(rect(240, 480, 3015, 495));
    Dossier->setFont(look::arial(9.75, true));
    look::colour(Dossier, Qt::black, look::lightGrey);

    Panel3D1 = new Panel3D(listCaption, Frame);
    Panel3D1->setObjectName("Panel3D1");
    Panel3D1->setGeometry(rect(120, 1080, 2175, 375));
    Panel3D1->setFont(look::arial(8.25, true));
    look::colour(Panel3D1, Qt::black, look::lightGrey);

    Liste = new QListWidget(Frame);
    Liste->setObjectName("Liste");
    Liste->setGeometry(rect(120, 1440, 3255, 1290));
    Liste->setFont(look::arial(8.25, true));
    Liste->setSelectionMode(QAbstractItemView::NoSelection);
    look::colour(Liste, Qt::white, QColor(128, 128, 128));

    Command3D1 = look::pictureButton(Frame, "Command3D1", deleteCaption, rect(120, 3480, 1575, 975),
                                     QIcon(":/folder_delete.ico"));
    Command3D2 = look::pictureButton(Frame, "Command3D2", keepCaption, rect(1920, 3480, 1455, 975),
                                     look::backOutPicture());

    Donnée1.setObjectName("Donnée1");

    connect(Command3D1, &QToolButton::clicked, this, &Suppression::deleteFiles);
    connect(Command3D2, &QToolButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, Liste, &QListWidget::clear);
}

void Suppression::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fillList();
}

void Suppression::fillList() {
    Liste->clear();
    Dossier->setText(folder_);
    Donnée1.setEnabled(true);
    Donnée1.setDatabaseName(baseDir_ + folder_ + FolderFiles::databaseExtension);
    Donnée1.setRecordSource(themefiles::table);
    if (Donnée1.refresh()) {
        Recordset& rows = Donnée1.recordset();
        while (!rows.eof()) {
            Liste->addItem(
                themefiles::noteFileName(rows.field(themefiles::noteField).toLongLong()));
            if (!rows.moveNext()) {
                break;
            }
        }
    }
    Donnée1.closeDatabase();
    Donnée1.setEnabled(false);
    for (const char* extension : {FolderFiles::databaseExtension, FolderFiles::lockExtension,
                                  Appearance::extension, FolderFiles::listExtension}) {
        Liste->addItem(folder_ + extension);
    }
}

bool Suppression::remove(const QString& name) {
    if (files_.remove(baseDir_ + name)) {
        return true;
    }
    failedFile_ = baseDir_ + name;
    return false;
}

void Suppression::deleteFiles() {
    const QString database = folder_ + FolderFiles::databaseExtension;
    while (Liste->count() > 0) {
        const QString name = Liste->item(0)->text();
        if (!remove(name)) {
            break;
        }
        // Only a note has a vocal comment: "F.mdb" without its extension is no note's name.
        if (themefiles::isNoteFileName(name) &&
            !remove(name.chopped(4) + themefiles::vocalExtension)) {
            break;
        }
        // What SQLite keeps beside a database it could not finish writing belongs to it.
        if (name == database && !remove(database + journalSuffix)) {
            break;
        }
        delete Liste->takeItem(0);
    }
    accept();
}

} // namespace qb
