#include "engine/sdl/sound_player.h"

#include "engine/log.h"

namespace engine::sdl {

SoundPlayer::SoundPlayer(bool wanted) : wanted_(wanted) {}

void SoundPlayer::OpenInBackground() {
    if (!wanted_ || tried_) return;
    tried_ = true;
    opener_ = std::thread([this] { Open(); });
}

void SoundPlayer::Open() const {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning("sound", std::string("no audio device, sound is off: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning("sound", std::string("cannot open the audio device, sound is off: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

void SoundPlayer::Ready() const {
    if (opener_.joinable()) opener_.join();
    if (wanted_ && !tried_) {
        tried_ = true;
        Open();
    }
}

SoundPlayer::~SoundPlayer() {
    if (opener_.joinable()) opener_.join();
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();  // chunks go before the device closes
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundPlayer::on() const {
    Ready();
    return open_;
}

void SoundPlayer::Play(const std::string& file) {
    if (!on()) return;
    auto it = chunks_.find(file);
    if (it == chunks_.end()) {
        SdlPtr<Mix_Chunk> chunk(Mix_LoadWAV(file.c_str()));
        if (!chunk) Debug::LogError("sound", "cannot read sound " + file + ": " + Mix_GetError());
        it = chunks_.emplace(file, std::move(chunk)).first;  // a bad file is tried once
    }
    if (it->second && Mix_PlayChannel(-1, it->second.get(), 0) < 0)
        Debug::LogWarning("sound", "no free channel for " + file + ": " + Mix_GetError());
}

bool SoundPlayer::Playing() const {
    // Nothing plays before the device is open: asking must not open it or wait (every frame asks).
    if (!tried_ || opener_.joinable()) return false;
    return open_ && Mix_Playing(-1) > 0;
}

}  // namespace engine::sdl
