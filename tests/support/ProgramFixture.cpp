/*
 * Builds the whole program over the fixture's own clock, dialogs, files and audio. The user's
 * answers are queued before the code that asks for them: start() scripts the splash, then runs the
 * start-up that shows it.
 */
#include "tests/support/ProgramFixture.h"

#include "app/Feuille.h"

#include <QLabel>
#include <QListWidget>

namespace qb::test {

ProgramFixture::ProgramFixture() {
    program_ = std::make_unique<MainProgram>(
        Services{clock, dialogs, files, &audio, &waves},
        Paths{QStringLiteral(QUILLBOX_SOURCE_DIR "/resources"), data.base()});
    // Printed pages land beside the data, never among the user's documents.
    program_->printer().usePdfDirectory(data.printed());
}

ProgramFixture::~ProgramFixture() = default;

bool ProgramFixture::start() {
    dialogs.onNext("Salut", [](QDialog& d) { click(d, "Command3D2"); });
    return program_->start();
}

QString ProgramFixture::barre() const {
    return program_->window().Barre->text();
}

void ProgramFixture::pickFolderToDelete(const QString& listFile) {
    dialogs.onNext("OpenDos", [listFile](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("Fichier1");
        // value(0) gives null when no row has exactly this text, where indexing the empty list
        // would assert.
        list->setCurrentItem(list->findItems(listFile, Qt::MatchExactly).value(0));
        click(d, "Command3D1");
    });
}

} // namespace qb::test
