#pragma once

#include "core/ProgramState.h"
#include "platform/clock/ManualClock.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/system/WaveFile.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/storage/Files.h"
#include "platform/widgets/Panel3D.h"
#include "tests/support/DataDir.h"
#include "tests/support/FailingSysCalls.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogHost.h"
#include "tests/support/SyntheticAudio.h"
#include "tests/support/Tone.h"
#include "vocal/VocalRecorder.h"
#include "vocal/Wave.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace qb::test {

// The recorder over a main window, on a folder of two themes: Apple (note 1) without a vocal
// comment, Banana (note 2) with one.
class VocalFixture : public ::testing::Test {
protected:
    VocalFixture();

    static QByteArray bananaComment();

    // Makes the theme current, as the main window does: the recorder then works on its comment,
    // and the indicator shows whether the comment's file is there.
    void load(const QString& wording);
    // The indicator of the main window, as the recorder keeps it: whether the comment's file was
    // there the last time the recorder said it may have changed.
    bool indicated() const { return indicated_; }

    // Opens the recorder; the script plays the user's part in Wave, which then is quit unless the
    // script left it otherwise.
    void inRecorder(const std::function<void(Wave&)>& script);
    void press(Wave& wave, WaveDevice::Button b) { wave.MMControl1->button(b)->click(); }
    void record(Wave& wave, const Pcm& sound);

    DataDir data;
    ManualClock clock;
    ScriptedDialogHost dialogs;
    // Real calls; a test can make one of them fail.
    FailingSysCalls sys;
    Files files{sys};
    SyntheticAudio audio;
    const WaveCodec waves = WaveFile::codec();
    ProgramState state;
    QWidget mainWindow;
    // Each time the recorder was shown (true) or quit (false), and each help context it asked for.
    QList<bool> recorderShown;
    QList<int> helpAsked;
    VocalRecorder recorder{mainWindow, [this] { return data.path(comment_); }, state,
                           Services{clock, dialogs, files, &audio, &waves}};

private:
    QString comment_;
    bool indicated_ = false;
};

} // namespace qb::test
