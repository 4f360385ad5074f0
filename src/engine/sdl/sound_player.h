// Sound effects through SDL2_mixer. Without an audio device the player is off: Play does
// nothing and the game goes on.
//
// Opening the device (probing ALSA and PulseAudio) takes about a tenth of a second, so it is
// done on a worker thread while the first frame is drawn; the first call that needs the device
// waits for it, so no sound is lost.
#pragma once

#include <map>
#include <string>
#include <thread>

#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

class SoundPlayer {
public:
    // Starts opening the audio device when `wanted`; a failure is logged once and leaves the
    // sound off.
    explicit SoundPlayer(bool wanted);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool on() const;
    // Plays the clip file (WAV or OGG) on a free channel; each file is decoded once.
    void Play(const std::string& file);
    bool Playing() const;

private:
    void Open();
    // Waits until the worker has opened (or failed to open) the device.
    void Ready() const;

    mutable std::thread opener_;
    bool open_ = false;  // written by the worker before it ends, read after Ready
    std::map<std::string, SdlPtr<Mix_Chunk>> chunks_;
};

}  // namespace engine::sdl
