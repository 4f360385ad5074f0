/*
 * Opens the SDL2_mixer device at most once, on a background thread or at first use, and plays
 * effects from chunks loaded once per file. Play goes through on() and Ready, which joins the
 * opening thread before open_ and mixer_ are read. A failed opening leaves open_ false, and Play
 * then does nothing.
 */
#include "engine/sdl/sound_player.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/resource_file.h"

namespace engine::sdl {

SoundPlayer::SoundPlayer(bool wanted) : wanted_(wanted) {}

void SoundPlayer::OpenInBackground() {
    if (!wanted_ || tried_) return;
    // Set before the thread starts, so that Ready waits for this opening instead of making a
    // second one.
    tried_ = true;
    opener_ = std::thread([this] {
        Open();
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread SDL did not start keeps
    });
}

void SoundPlayer::Open() const {
    const MixerLibrary* mixer = MixerLibrary::Get();
    if (!mixer) {
        Debug::LogWarning("sound", std::string("cannot load SDL2_mixer, sound is off: ") + SDL_GetError());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning("sound", std::string("no audio device, sound is off: ") + SDL_GetError());
        return;
    }
    mixer->Init(MIX_INIT_OGG);
    if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning("sound", std::string("cannot open the audio device, sound is off: ") + SDL_GetError());
        mixer->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer->AllocateChannels(16);
    mixer_ = mixer;
    // Set only after each step has succeeded: the destructor takes it as the sign that there is a
    // device to close.
    open_ = true;
}

void SoundPlayer::Ready() const {
    // Once joined, the thread is no longer joinable, which is also what lets Playing ask the
    // mixer.
    if (opener_.joinable()) opener_.join();
    if (wanted_ && !tried_) {
        tried_ = true;
        Open();
    }
}

SoundPlayer::~SoundPlayer() {
    if (opener_.joinable()) opener_.join();
    if (!open_) return;
    mixer_->HaltChannel(-1);
    chunks_.clear();  // chunks go before the device closes
    mixer_->CloseAudio();
    mixer_->Quit();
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
        Chunk chunk(nullptr, ChunkDeleter{mixer_});
        try {
            // The 1 makes the mixer free the stream, hence release().
            chunk.reset(mixer_->LoadWAV_RW(OpenResourceFile(file).release(), 1));
            if (!chunk) Debug::LogError("sound", "cannot read sound " + file + ": " + SDL_GetError());
        } catch (const ResourceFileError& e) {
            Debug::LogError("sound", e.what());
        }
        it = chunks_.emplace(file, std::move(chunk)).first;  // a bad file is tried once
    }
    // Plays once on the first free channel, without a time limit; with all 16 busy, a 17th sound
    // is dropped with a warning.
    if (it->second && mixer_->PlayChannelTimed(-1, it->second.get(), 0, -1) < 0)
        Debug::LogWarning("sound", "no free channel for " + file + ": " + SDL_GetError());
}

bool SoundPlayer::Playing() const {
    // Nothing plays before the device is open: asking must not open it or wait (every frame asks).
    if (!tried_ || opener_.joinable()) return false;
    return open_ && mixer_->Playing(-1) > 0;
}

}  // namespace engine::sdl
