#include "engine/sdl/music_player.h"

#include <SDL.h>

#include "engine/log.h"
#include "engine/resource_file.h"
#include "engine/sdl/sound_player.h"

namespace engine::sdl {

MusicPlayer::~MusicPlayer() {
    if (!music_) return;
    music_.get_deleter().mixer->HaltMusic();
    music_.reset();
}

const MixerLibrary* MusicPlayer::Mixer() const { return sound_.on() ? MixerLibrary::Get() : nullptr; }

void MusicPlayer::Play(const std::string& file, int fadeInMs) {
    const MixerLibrary* mix = Mixer();
    if (!mix) return;
    Music next(nullptr, MusicDeleter{mix});
    try {
        next.reset(mix->LoadMUS_RW(OpenResourceFile(file).release(), 1));
        if (!next) Debug::LogError("sound", "cannot read sound " + file + ": " + SDL_GetError());
    } catch (const ResourceFileError& e) {
        Debug::LogError("sound", e.what());
    }
    if (!next) {
        Stop(300);
        return;
    }
    // A piece still playing fades out first. SDL2_mixer would cut a fade short, so this waits
    // for its end (on the music's own worker: nothing else waits with it).
    if (mix->PlayingMusic() && mix->FadingMusic() != MIX_FADING_OUT) mix->FadeOutMusic(300);
    while (mix->PlayingMusic() && mix->FadingMusic() == MIX_FADING_OUT) SDL_Delay(10);
    if (mix->FadeInMusic(next.get(), -1, fadeInMs) != 0)
        Debug::LogError("sound", "cannot play sound " + file + ": " + SDL_GetError());
    music_ = std::move(next);  // the previous piece has been halted by now
}

void MusicPlayer::Stop(int fadeOutMs) {
    const MixerLibrary* mix = Mixer();
    if (!mix || !mix->PlayingMusic()) return;
    if (mix->FadingMusic() != MIX_FADING_OUT) mix->FadeOutMusic(fadeOutMs);
}

}  // namespace engine::sdl
