#include "engine/sdl/music_player.h"

#include "engine/log.h"
#include "engine/sdl/sound_player.h"

namespace engine::sdl {

MusicPlayer::~MusicPlayer() {
    if (!music_) return;
    Mix_HaltMusic();
    music_.reset();
}

void MusicPlayer::Play(const std::string& file, int fadeInMs) {
    if (!sound_.on()) return;
    std::unique_ptr<Mix_Music, MusicDeleter> next(Mix_LoadMUS(file.c_str()));
    if (!next) {
        Debug::LogError("sound", "cannot read sound " + file + ": " + Mix_GetError());
        Stop(300);
        return;
    }
    // A piece still playing fades out first; SDL2_mixer starts the next one when it has.
    if (Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(300);
    if (Mix_FadeInMusic(next.get(), -1, fadeInMs) != 0)
        Debug::LogError("sound", "cannot play sound " + file + ": " + Mix_GetError());
    music_ = std::move(next);  // the previous piece has been halted by now
}

void MusicPlayer::Stop(int fadeOutMs) {
    if (!sound_.on() || !Mix_PlayingMusic()) return;
    if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(fadeOutMs);
}

}  // namespace engine::sdl
