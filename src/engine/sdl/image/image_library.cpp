#include "engine/sdl/image/image_library.h"

#include <SDL_loadso.h>

#include <optional>
#include <type_traits>

namespace engine::sdl {
namespace {

std::optional<ImageLibrary> LoadImageLibrary() {
#ifdef __ANDROID__
    void* so = SDL_LoadObject("libSDL2_image.so");  // the name SDL2_image's Android build gives it
#else
    void* so = SDL_LoadObject("libSDL2_image-2.0.so.0");
#endif
    if (!so) return std::nullopt;
    ImageLibrary m;
    bool found = true;
    auto get = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(so, name));
        found = found && fn;
    };
    get(m.Init, "IMG_Init");
    get(m.Quit, "IMG_Quit");
    get(m.Load_RW, "IMG_Load_RW");
    get(m.SavePNG, "IMG_SavePNG");
    get(m.SaveJPG, "IMG_SaveJPG");
    if (!found) {
        SDL_UnloadObject(so);
        return std::nullopt;
    }
    m.Init(IMG_INIT_PNG);
    return m;  // the library stays loaded for the process, as its decoders keep global state
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    static const std::optional<ImageLibrary> library = LoadImageLibrary();
    return library ? &*library : nullptr;
}

}  // namespace engine::sdl
