// SDL2_image, loaded the first time a picture is read or written through it (a sheet on the
// accelerated renderer, a screenshot, a saved JPEG) instead of at start-up: with its TIFF, JPEG,
// WebP, LERC and JBIG decoders it brings some 0.6 MiB of shared libraries that the software
// renderer's home screen never uses (it reads its PNG pages with libpng).
#pragma once

#include <SDL_image.h>

namespace engine::sdl {

struct ImageLibrary {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_Quit) Quit = nullptr;
    decltype(&IMG_Load_RW) Load_RW = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
    decltype(&IMG_SaveJPG) SaveJPG = nullptr;

    // The library, loaded (and started for PNG) on the first call from any thread and kept for
    // the process; null when it cannot be loaded (SDL_GetError says why).
    static const ImageLibrary* Get();
};

}  // namespace engine::sdl
