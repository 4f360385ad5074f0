// SDL2_mixer, loaded when the audio device is first opened instead of at start-up: with its
// decoders (FluidSynth and GLib, libsndfile, JACK, PulseAudio ...) it brings some forty shared
// libraries that the first frames do not need.
#pragma once

#include <SDL_mixer.h>

namespace engine::sdl {

struct MixerLibrary {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    // The music channel (room ambience).
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_FadeInMusic) FadeInMusic = nullptr;
    decltype(&Mix_FadeOutMusic) FadeOutMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_FadingMusic) FadingMusic = nullptr;

    // The library, loaded on the first call (from any one thread) and kept for the process;
    // null when it cannot be loaded (SDL_GetError says why).
    static const MixerLibrary* Get();
};

}  // namespace engine::sdl
