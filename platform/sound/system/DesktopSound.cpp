#include "platform/sound/system/DesktopSound.h"

#include "platform/sound/system/WaveFile.h"

#include <QtGlobal>

namespace qb {

WaveCodec DesktopSound::codec() {
    return WaveFile::codec();
}

} // namespace qb

// The entry point the program resolves by name when it loads the module.
extern "C" Q_DECL_EXPORT qb::SoundModule* quillbox_sound_module() {
    return new qb::DesktopSound;
}
