/*
 * Fills a table of SDL2_mixer function pointers at run time, so that callers reach the mixer
 * through MixerLibrary::Get instead of linking to it. The first Get does the loading, and later
 * calls answer from the same stored result.
 */
#include "engine/sdl/mixer_library.h"

#include <optional>

#include "engine/sdl/shared_library/function_table.h"

namespace engine::sdl {
namespace {

std::optional<MixerLibrary> LoadMixer() {
#ifdef __ANDROID__
    const char* file = "libSDL2_mixer.so";  // the name SDL2_mixer's Android build gives it
#else
    // The versioned name is the one runtime packages install; the bare .so usually comes only with
    // development packages.
    const char* file = "libSDL2_mixer-2.0.so.0";
#endif
    // The library stays loaded: chunks and the device live until the process ends.
    return LoadFunctionTable<MixerLibrary>(file, [](MixerLibrary& t, auto& get) {
        get(t.Init, "Mix_Init");
        get(t.Quit, "Mix_Quit");
        get(t.OpenAudio, "Mix_OpenAudio");
        get(t.CloseAudio, "Mix_CloseAudio");
        get(t.AllocateChannels, "Mix_AllocateChannels");
        get(t.LoadWAV_RW, "Mix_LoadWAV_RW");
        get(t.PlayChannelTimed, "Mix_PlayChannelTimed");
        get(t.Playing, "Mix_Playing");
        get(t.HaltChannel, "Mix_HaltChannel");
        get(t.FreeChunk, "Mix_FreeChunk");
        get(t.LoadMUS_RW, "Mix_LoadMUS_RW");
        get(t.FreeMusic, "Mix_FreeMusic");
        get(t.FadeInMusic, "Mix_FadeInMusic");
        get(t.FadeOutMusic, "Mix_FadeOutMusic");
        get(t.HaltMusic, "Mix_HaltMusic");
        get(t.PlayingMusic, "Mix_PlayingMusic");
        get(t.FadingMusic, "Mix_FadingMusic");
    });
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    // The static's initialiser runs once, so a failed load is remembered too: later calls answer
    // null without trying again.
    static const std::optional<MixerLibrary> library = LoadMixer();
    return library ? &*library : nullptr;
}

}  // namespace engine::sdl
