/*
 * Sets up a recorder test with one saved comment, lets a test pick the theme, and plays a scripted
 * user in the dialog, feeding sound in by hand while its signals are logged.
 */
#include "tests/vocal/VocalFixture.h"

namespace qb::test {

VocalFixture::VocalFixture() {
    data.write("nt2.wav", bananaComment());
    QObject::connect(&recorder, &VocalRecorder::commentChanged, &recorder,
                     [this] { indicated_ = data.exists(comment_); });
    QObject::connect(&recorder, &VocalRecorder::recorderShown, &recorder,
                     [this](bool shown) { recorderShown << shown; });
    QObject::connect(&recorder, &VocalRecorder::helpRequested, &recorder,
                     [this](int context) { helpAsked << context; });
}

QByteArray VocalFixture::bananaComment() {
    return WaveFile::encode(tone({11025, 1}, 440, 0.5)).value();
}

void VocalFixture::load(const QString& wording) {
    // A failed ASSERT leaves only this function, so the calling test runs on with the earlier
    // comment still selected.
    ASSERT_TRUE(wording == "Apple" || wording == "Banana") << wording.toStdString();
    comment_ = wording == "Apple" ? "nt1.wav" : "nt2.wav";
    indicated_ = data.exists(comment_);
}

void VocalFixture::inRecorder(const std::function<void(Wave&)>& script) {
    // Without this flag, a dialog that never opened would skip the script and all its checks
    // unnoticed.
    bool ran = false;
    dialogs.onNext("Wave", [&](QDialog& d) {
        ran = true;
        script(static_cast<Wave&>(d));
    });
    recorder.open();
    ASSERT_TRUE(ran) << "Wave was not shown";
}

void VocalFixture::record(Wave& wave, const Pcm& sound) {
    press(wave, WaveDevice::Button::Record);
    // Sound is fed only between the two presses, while a capture is running.
    ASSERT_TRUE(audio.capturing());
    audio.feed(sound.samples());
    press(wave, WaveDevice::Button::Stop);
}

} // namespace qb::test
