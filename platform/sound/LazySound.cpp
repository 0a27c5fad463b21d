/*
 * Defers loading the sound library until a device or the codec is first used, then passes each
 * request on to the object that library supplies. The device calls and both codec functions go
 * through module(), so whichever comes first triggers the load and the rest share its outcome.
 * Without a module they answer with an empty optional or null.
 */
#include "platform/sound/LazySound.h"

#include "platform/sound/SoundModule.h"

#include <QLibrary>
#include <QtDebug>

#include <utility>

namespace qb {

// Both codec functions hold this object's address, so a copy of the codec works only while this
// object lives.
LazySound::LazySound(QString modulePath)
    : modulePath_(std::move(modulePath)),
      codec_{[this](const QByteArray& bytes) -> std::optional<Pcm> {
                 SoundModule* m = module();
                 return m != nullptr ? m->codec().decode(bytes) : std::nullopt;
             },
             [this](const Pcm& sound) -> std::optional<QByteArray> {
                 SoundModule* m = module();
                 return m != nullptr ? m->codec().encode(sound) : std::nullopt;
             }} {}

// The module's objects go before the library could; the library itself stays loaded until the
// program ends, as the sound server's client expects.
LazySound::~LazySound() = default;

SoundModule* LazySound::module() {
    if (!tried_) {
        // Set before the attempt, so a failed load is neither repeated nor reported again; later
        // calls just return the null module_.
        tried_ = true;
        // A QLibrary going out of scope does not unload its library, so the code behind module_
        // stays available after this block.
        QLibrary library(modulePath_);
        const auto entry = reinterpret_cast<SoundModuleEntry>(library.resolve(soundModuleEntry));
        if (entry == nullptr) {
            qWarning().noquote() << "Quillbox: no sound:" << library.errorString();
        } else {
            module_.reset(entry());
        }
    }
    return module_.get();
}

std::optional<AudioFormat> LazySound::inputFormat(AudioFormat wanted) {
    SoundModule* m = module();
    return m != nullptr ? m->devices().inputFormat(wanted) : std::nullopt;
}

std::optional<AudioFormat> LazySound::outputFormat(AudioFormat wanted) {
    SoundModule* m = module();
    return m != nullptr ? m->devices().outputFormat(wanted) : std::nullopt;
}

std::unique_ptr<AudioRun> LazySound::capture(AudioFormat format, Received received, Failed failed) {
    SoundModule* m = module();
    return m != nullptr ? m->devices().capture(format, std::move(received), std::move(failed))
                        : nullptr;
}

std::unique_ptr<AudioRun> LazySound::play(const Pcm& sound, Ended ended) {
    SoundModule* m = module();
    return m != nullptr ? m->devices().play(sound, std::move(ended)) : nullptr;
}

} // namespace qb
