#include "engine/sdl/picture_size.h"

#include <png.h>

namespace engine::sdl {

std::optional<PictureSize> ReadPngSize(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads the signature and the header chunk only.
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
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
