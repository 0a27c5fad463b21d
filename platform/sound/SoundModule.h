#pragma once

#include "platform/sound/AudioBackend.h"
#include "platform/sound/WaveCodec.h"

#include <memory>

namespace qb {

// What the sound module, a library of its own beside the program, gives once loaded: the
// desktop's sound devices and the wave-file codec. The sound libraries it links (the multimedia
// framework, the sound server's client, the file codecs) are loaded with it and not before.
class SoundModule {
public:
    virtual ~SoundModule() = default;
    virtual AudioBackend& devices() = 0;
    virtual WaveCodec codec() = 0;
};

// The module's one entry point: extern "C" SoundModule* quillbox_sound_module(), a new module
// object the caller owns.
using SoundModuleEntry = SoundModule* (*)();
inline constexpr char soundModuleEntry[] = "quillbox_sound_module";
inline constexpr char soundModuleFile[] = "libquillbox_sound.so";

} // namespace qb
