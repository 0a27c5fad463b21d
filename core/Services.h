#pragma once

namespace qb {

class AudioBackend;
class Clock;
class DialogHost;
class Files;
struct WaveCodec;

// The outside services every window and command works through; the program passes the real ones,
// tests pass a manual clock, a scripted dialog host, files on a failing seam and synthetic sound.
struct Services {
    Clock& clock;
    DialogHost& dialogs;
    Files& files;
    // The sound devices; without them the vocal comments can be opened but not recorded or played.
    AudioBackend* audio = nullptr;
    // How the vocal comments' files are read and written; without it none can be.
    const WaveCodec* waves = nullptr;
};

} // namespace qb
