#include "vocal/VocalRecorder.h"

#include "core/ProgramState.h"
#include "core/Texts.h"
#include "platform/sound/WaveDevice.h"
#include "platform/storage/Files.h"
#include "platform/widgets/DialogHost.h"
#include "vocal/Wave.h"

#include <QPushButton>

#include <utility>

namespace qb {

VocalRecorder::VocalRecorder(QWidget& mainWindow, std::function<QString()> commentPath,
                             ProgramState& state, Services services, QObject* parent)
    : QObject(parent), mainWindow_(mainWindow), commentPath_(std::move(commentPath)), state_(state),
      services_(services) {}

void VocalRecorder::open() {
    Wave wave(&mainWindow_, state_.startPosition, services_.files,
              services_.waves != nullptr ? *services_.waves : WaveCodec{}, services_.audio);
    emit recorderShown(true);
    WaveDevice& device = *wave.device;
    device.setNotify(false);
    device.setWait(true);
    device.setShareable(false);
    device.setDeviceType(WaveDevice::waveAudio);
    device.setFileName(commentPath_());
    openDevice(wave);
    connect(wave.Save, &QPushButton::clicked, this, [this, &wave] { save(wave); });
    connect(wave.Erase, &QPushButton::clicked, this, [this, &wave] { erase(wave); });
    connect(wave.Quit, &QPushButton::clicked, &wave, &QDialog::accept);
    connect(&wave, &Wave::helpRequested, this, &VocalRecorder::helpRequested);
    services_.dialogs.exec(wave);
    device.close();
    emit recorderShown(false);
}

// Only an unreadable file is passed on as trouble; after any other outcome the text depends on the
// sound devices alone.
void VocalRecorder::openDevice(Wave& wave) {
    wave.showState(wave.device->open() == WaveDevice::Opened::Unreadable);
}

void VocalRecorder::save(Wave& wave) {
    WaveDevice& device = *wave.device;
    const WaveDevice::Saved saved = device.save();
    if (saved == WaveDevice::Saved::Failed) {
        // The recording stays in the control, so that the user can try again.
        emit commentChanged();
        tell(wave, saveFailed);
        return;
    }
    device.close();
    // The indicator shows whether the file is there, not what was pressed.
    emit commentChanged();
    openDevice(wave);
    if (saved == WaveDevice::Saved::NothingRecorded) {
        tell(wave, nothingRecorded);
    }
}

void VocalRecorder::erase(Wave& wave) {
    WaveDevice& device = *wave.device;
    if (!services_.files.exists(commentPath_())) {
        device.close();
        openDevice(wave);
        return;
    }
    const QString fileName = device.fileName();
    device.close();
    const bool removed = services_.files.remove(fileName);
    emit commentChanged();
    openDevice(wave);
    if (!removed) {
        // A file gone whose directory could not be synced is erased for this run; only a power
        // cut before the disk has caught up could bring it back.
        tell(wave, services_.files.exists(fileName) ? eraseFailed : eraseNotConfirmed);
    }
}

void VocalRecorder::tell(Wave& wave, const char* text) {
    services_.dialogs.message(&wave, QString::fromLatin1(text), MessageIcon::Exclamation,
                              texts::title);
}

} // namespace qb
