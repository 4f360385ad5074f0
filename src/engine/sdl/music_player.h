// The music channel of SDL2_mixer, for room ambience: one looping file at a time, faded in and
// out, on the device the sound player opened. Its calls may wait (decoding, a fade-out finishing
// before the next piece starts), so the platform runs them on a worker of their own.
#pragma once

#include <memory>
#include <string>

#include "engine/sdl/mixer_library.h"

namespace engine::sdl {

class SoundPlayer;

class MusicPlayer {
public:
    explicit MusicPlayer(const SoundPlayer& sound) : sound_(sound) {}
    // Halts and frees the music; must go before the device closes.
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Loops the file, faded in; what played before is faded out first. A file that cannot be
    // read is logged and leaves the music silent.
    void Play(const std::string& file, int fadeInMs);
    void Stop(int fadeOutMs);

private:
    // The mixer once the device is open; null while the sound is off.
    const MixerLibrary* Mixer() const;

    struct MusicDeleter {
        const MixerLibrary* mixer;
        void operator()(Mix_Music* m) const { mixer->FreeMusic(m); }
    };
    using Music = std::unique_ptr<Mix_Music, MusicDeleter>;
    const SoundPlayer& sound_;
    Music music_{nullptr, MusicDeleter{nullptr}};
};

}  // namespace engine::sdl
