#include "engine/sdl/picture_size.h"

#include <SDL.h>
#include <png.h>

#include "engine/resource_file.h"

namespace engine::sdl {

std::optional<PictureSize> ReadPngSize(const std::string& file) {
    // The signature and the header chunk: 8 + 25 bytes, read through the resource reader.
    unsigned char head[33];
    size_t got = 0;
    try {
        ResourceStream stream = OpenResourceFile(file);
        got = SDL_RWread(stream.get(), head, 1, sizeof head);
    } catch (const ResourceFileError&) {
        return std::nullopt;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, head, got)) return std::nullopt;
    PictureSize size{static_cast<int>(image.width), static_cast<int>(image.height)};
    png_image_free(&image);
    return size;
}

std::optional<std::string> PictureTooLarge(const std::string& file, int largestSide) {
    auto size = ReadPngSize(file);
    if (!size || (size->width <= largestSide && size->height <= largestSide)) return std::nullopt;
    return file + ": its header claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels, more than the largest picture taken (" + std::to_string(largestSide) + " x " +
           std::to_string(largestSide) + ")";
}

}  // namespace engine::sdl
