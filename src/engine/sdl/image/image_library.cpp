#include "engine/sdl/image/image_library.h"

#include <optional>

#include "engine/sdl/shared_library/function_table.h"

namespace engine::sdl {
namespace {

std::optional<ImageLibrary> LoadImageLibrary() {
#ifdef __ANDROID__
    const char* file = "libSDL2_image.so";  // the name SDL2_image's Android build gives it
#else
    const char* file = "libSDL2_image-2.0.so.0";
#endif
    std::optional<ImageLibrary> m = LoadFunctionTable<ImageLibrary>(file, [](ImageLibrary& t, auto& get) {
        get(t.Init, "IMG_Init");
        get(t.Quit, "IMG_Quit");
        get(t.Load_RW, "IMG_Load_RW");
        get(t.SavePNG, "IMG_SavePNG");
        get(t.SaveJPG, "IMG_SaveJPG");
    });
    if (m) m->Init(IMG_INIT_PNG);
    return m;  // the library stays loaded for the process, as its decoders keep global state
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
    static const std::optional<ImageLibrary> library = LoadImageLibrary();
    return library ? &*library : nullptr;
}

}  // namespace engine::sdl
