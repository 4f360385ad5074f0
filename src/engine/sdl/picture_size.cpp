/*
 * Reads a PNG's dimensions through libpng from a resource stream and turns an excessive size into
 * an error message. PictureTooLarge relies on ReadPngSize, and an unreadable file passes through
 * both as an empty result, not as an error.
 */
#include "engine/sdl/picture_size.h"

#include <SDL.h>
#include <csetjmp>
#include <png.h>

#include "engine/resource_file.h"

namespace engine::sdl {

namespace {

void ReadFromStream(png_structp png, png_bytep data, png_size_t length) {
    auto* stream = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    // png_error does not return: it jumps back to the setjmp in ReadPngSize, so a short read never
    // reaches the parser as data.
    if (SDL_RWread(stream, data, 1, length) != length) png_error(png, "the file ends early");
}

}  // namespace

std::optional<PictureSize> ReadPngSize(const std::string& file) {
    ResourceStream stream;
    try {
        stream = OpenResourceFile(file);
    } catch (const ResourceFileError&) {
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    std::optional<PictureSize> size;
    // libpng reports a broken file by jumping back here; nothing with a destructor lives between.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, stream.get(), ReadFromStream);
        png_read_info(png, info);  // the chunks before the pixels, never the pixels
        size = PictureSize{static_cast<int>(png_get_image_width(png, info)),
                           static_cast<int>(png_get_image_height(png, info))};
    }
    // Both the normal path and the jump arrive here, so the structs are freed either way. After a
    // jump `size` is still empty, as it is set only once the header has been read.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return size;
}

std::optional<std::string> PictureTooLarge(const std::string& file, int largestSide) {
    auto size = ReadPngSize(file);
    // The limit itself is allowed: with 4096, a 4096 x 4096 picture passes and a 4097 x 10 one is
    // refused.
    if (!size || (size->width <= largestSide && size->height <= largestSide)) return std::nullopt;
    return file + ": its header claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
           " pixels, more than the largest picture taken (" + std::to_string(largestSide) + " x " +
           std::to_string(largestSide) + ")";
}

}  // namespace engine::sdl
