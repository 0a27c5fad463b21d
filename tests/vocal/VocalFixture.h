#pragma once

#include "app/Feuille.h"
#include "platform/sound/WaveDevice.h"
#include "platform/sound/ui/WaveDeviceButtons.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SimpleCombo.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/Tone.h"
#include "vocal/Wave.h"

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace qb::test {

// A folder of two themes: Apple without a vocal comment, Banana with one.
class VocalFixture : public ProgramFixture {
protected:
    void SetUp() override {
        data.writeRegistry("notes", "2");
        data.writeThemeFolder(
            "notes", {{"Apple", "fruit", 1, "apple note"}, {"Banana", "fruit", 2, "banana note"}});
        data.write("nt2.wav", bananaComment());
        ASSERT_TRUE(start());
    }

    static QByteArray bananaComment();

    void load(const QString& wording) {
        window().Liste->editField()->clear();
        QTest::keyClicks(window().Liste->editField(), wording);
        QTest::keyClick(window().Liste->editField(), Qt::Key_Return);
    }
    // Clicks OpenVocal; the script plays the user's part in Wave, which then is quit unless the
    // script left it otherwise.
    void inRecorder(const std::function<void(Wave&)>& script) {
        bool ran = false;
        dialogs.onNext("Wave", [&](QDialog& d) {
            ran = true;
            script(static_cast<Wave&>(d));
        });
        window().OpenVocal->click();
        ASSERT_TRUE(ran) << "Wave was not shown";
    }
    void press(Wave& wave, WaveDevice::Button b) { wave.MMControl1->button(b)->click(); }
    void record(Wave& wave, const Pcm& sound) {
        press(wave, WaveDevice::Button::Record);
        ASSERT_TRUE(audio.capturing());
        audio.feed(sound.samples());
        press(wave, WaveDevice::Button::Stop);
    }

    // The indicator of the main window: its caption, and which icon file its picture is.
    QString indicator() const { return program_->window().Vocal->text(); }
    bool showsPicture(const char* file) const {
        const QImage shown = program_->window().OpenVocal->icon().pixmap(32, 32).toImage();
        const QImage expected =
            QIcon(QStringLiteral(QUILLBOX_SOURCE_DIR "/resources/") + QString::fromLatin1(file))
                .pixmap(32, 32)
                .toImage();
        return !shown.isNull() && shown == expected;
    }
};

} // namespace qb::test
