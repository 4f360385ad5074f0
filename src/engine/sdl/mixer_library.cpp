#include "engine/sdl/mixer_library.h"

#include <SDL_loadso.h>

#include <optional>

namespace engine::sdl {
namespace {

std::optional<MixerLibrary> LoadMixer() {
#ifdef __ANDROID__
    void* so = SDL_LoadObject("libSDL2_mixer.so");  // the name SDL2_mixer's Android build gives it
#else
    void* so = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
#endif
    if (!so) return std::nullopt;
    MixerLibrary m;
    bool found = true;
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(so, name));
        found = found && fn;
    };
    get(m.Init, "Mix_Init");
    get(m.Quit, "Mix_Quit");
    get(m.OpenAudio, "Mix_OpenAudio");
    get(m.CloseAudio, "Mix_CloseAudio");
    get(m.AllocateChannels, "Mix_AllocateChannels");
    get(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    get(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    get(m.Playing, "Mix_Playing");
    get(m.HaltChannel, "Mix_HaltChannel");
    get(m.FreeChunk, "Mix_FreeChunk");
    get(m.LoadMUS_RW, "Mix_LoadMUS_RW");
    get(m.FreeMusic, "Mix_FreeMusic");
    get(m.FadeInMusic, "Mix_FadeInMusic");
    get(m.FadeOutMusic, "Mix_FadeOutMusic");
    get(m.HaltMusic, "Mix_HaltMusic");
    get(m.PlayingMusic, "Mix_PlayingMusic");
    get(m.FadingMusic, "Mix_FadingMusic");
    if (!found) {
        SDL_UnloadObject(so);
        return std::nullopt;
    }
    return m;  // the library stays loaded: chunks and the device live until the process ends
}

}  // namespace

const MixerLibrary* MixerLibrary::Get() {
    static const std::optional<MixerLibrary> library = LoadMixer();
    return library ? &*library : nullptr;
}

}  // namespace engine::sdl
