#pragma once

#include "platform/clock/ManualClock.h"
#include "platform/storage/Files.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/ScriptedDialogHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace qb::test {

// A room's rig on a data directory, with a manual clock, a scripted user and system calls a test
// can make fail. The rig is built over them and goes before them; rebuilt, it is a next start
// of the program on the same files.
template <class Rig> class RoomTest : public ::testing::Test {
protected:
    QString barre() const { return rig.barre(); }
    // The rig goes, as the program ends, and a new one is built in its place: `rig` names it.
    void rebuild() {
        made_.reset();
        made_.emplace(data, files, clock, dialogs);
    }

    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    // Real calls; a test can make one of them fail.
    FailingSysCalls sys;
    Files files{sys};

private:
    std::optional<Rig> made_{std::in_place, data, files, clock, dialogs};

protected:
    Rig& rig = *made_;
};

} // namespace qb::test
