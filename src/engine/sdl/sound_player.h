// Sound effects through SDL2_mixer. Without an audio device the player is off: Play does
// nothing and the game goes on.
#pragma once

#include <map>
#include <string>

#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

class SoundPlayer {
public:
    // Opens the audio device when `wanted`; a failure is logged once and leaves the sound off.
    explicit SoundPlayer(bool wanted);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool on() const { return open_; }
    // Plays the clip file (WAV or OGG) on a free channel; each file is decoded once.
    void Play(const std::string& file);
    bool Playing() const;

private:
    bool open_ = false;
    std::map<std::string, SdlPtr<Mix_Chunk>> chunks_;
};

}  // namespace engine::sdl
