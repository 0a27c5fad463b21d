#pragma once

#include "app/MainProgram.h"
#include "platform/clock/ManualClock.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/storage/Files.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"
#include "tests/support/SyntheticAudio.h"

#include <gtest/gtest.h>

#include <memory>

namespace qb::test {

// The whole program on a data directory, with a manual clock and a scripted user.
class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture();
    ~ProgramFixture() override;

    // Starts the program; the user closes the splash with Continue.
    bool start();
    MainProgram& program() { return *program_; }
    Feuille& window() { return program_->window(); }
    QString barre() const;
    // Scripts the user's choice, in OpenDos, of the folder to delete by its list file; the
    // delete-folder dialog comes next.
    void pickFolderToDelete(const QString& listFile);

    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    // Real calls; a test can make one of them fail.
    FailingSysCalls sys;
    Files files{sys};
    SyntheticAudio audio;
    const WaveCodec waves = WaveFile::codec();
    std::unique_ptr<MainProgram> program_;
};

} // namespace qb::test
