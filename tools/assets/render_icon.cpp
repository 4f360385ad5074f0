// render-icon: an SVG drawn as a square PNG of a given size (the desktop icons of the package).
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <string>

#include "commands.h"
#include "text_sprite.h"

namespace assets {

// Draws the SVG twice: at scale 1 to learn its own width, then at the ratio that brings it to
// SIZE. A drawing 32 pixels wide with SIZE 256 is redrawn at scale 8.
int RenderIcon(std::span<const std::string_view> args) {
    int size = 0;
    // The count is tested first, so args[1] is read only when it exists.
    if (args.size() != 3 || std::from_chars(args[1].data(), args[1].data() + args[1].size(), size).ec != std::errc() ||
        size <= 0 || size > 4096) {
        std::cerr << "usage: lockedrooms-assets render-icon IN.svg SIZE OUT.png\n";
        return kExitUsage;
    }
    const std::string in(args[0]), out(args[2]);
    SurfacePtr native = RasteriseSvg(in, 1.0f);
    if (!native) {
        std::cerr << "lockedrooms-assets render-icon: cannot read " << in << ": " << IMG_GetError() << "\n";
        return kExitFailure;
    }
    // One ratio serves both directions, which gives a square only from a square.
    if (native->w != native->h) {
        std::cerr << "lockedrooms-assets render-icon: " << in << " is not square\n";
        return kExitFailure;
    }
    SurfacePtr icon = RasteriseSvg(in, static_cast<float>(size) / native->w);
    // The ratio is a float, so the width is confirmed before anything is saved.
    if (!icon || icon->w != size || IMG_SavePNG(icon.get(), out.c_str()) != 0) {
        std::cerr << "lockedrooms-assets render-icon: cannot write " << out << ": " << IMG_GetError() << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace assets
