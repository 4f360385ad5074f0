// Sound effects through SDL2_mixer (loaded with the device). Without an audio device the player
// is off: Play does nothing and the game goes on.
//
// Opening the device (probing ALSA and PulseAudio) takes about a tenth of a second, so it is
// kept off the first frames: the desktop platform opens it on its audio worker the first time the
// game is idle (OpenInBackground starts it on a thread of its own), and the first call that needs
// the device opens it or waits for the opening, so no sound is lost.
#pragma once

#include <map>
#include <string>
#include <thread>

#include <memory>

#include "engine/sdl/mixer_library.h"

namespace engine::sdl {

class SoundPlayer {
public:
    // A player that will open the audio device when `wanted`; a failure is logged once and
    // leaves the sound off.
    explicit SoundPlayer(bool wanted);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Starts opening the device on a worker thread, once.
    void OpenInBackground();
    // Whether the device is open (opening it now if nothing has yet).
    bool on() const;
    // Plays the clip file (WAV or OGG) on a free channel; each file is decoded once.
    void Play(const std::string& file);
    bool Playing() const;

private:
    void Open() const;
    // Opens the device, or waits until the worker has opened (or failed to open) it.
    void Ready() const;

    bool wanted_;
    mutable bool tried_ = false;  // the device was opened, or its opening started
    mutable std::thread opener_;
    mutable bool open_ = false;  // written by the worker before it ends, read after Ready
    struct ChunkDeleter {
        const MixerLibrary* mixer;
        void operator()(Mix_Chunk* c) const { mixer->FreeChunk(c); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    mutable const MixerLibrary* mixer_ = nullptr;  // set once the device is open
    std::map<std::string, Chunk> chunks_;
};

}  // namespace engine::sdl
