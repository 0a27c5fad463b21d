#include "tests/support/ProgramFixture.h"

#include "app/Feuille.h"

#include <QLabel>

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

} // namespace qb::test
