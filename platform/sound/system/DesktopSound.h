#pragma once

#include "platform/sound/SoundModule.h"
#include "platform/sound/system/QtAudioBackend.h"

namespace qb {

// The sound module's object: the desktop's devices through Qt Multimedia, the files through
// libsndfile.
class DesktopSound : public SoundModule {
public:
    AudioBackend& devices() override { return devices_; }
    WaveCodec codec() override;

private:
    QtAudioBackend devices_;
};

} // namespace qb
