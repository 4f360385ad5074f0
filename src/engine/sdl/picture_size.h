// The size a PNG's header claims, read before any pixels are, so that a picture too large for
// the renderer (or for the memory of a phone) is refused before a texture of that size is made.
#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

// The longest side of a picture the game takes, whatever the renderer allows: 4096 pixels (the
// texture limit of the phones the game runs on; the packer's sheets are at most 2048 wide).
constexpr int kLargestPictureSide = 4096;

struct PictureSize {
    int width = 0, height = 0;
};

// The width and height in the PNG's header; nothing when the file is no readable PNG.
std::optional<PictureSize> ReadPngSize(const std::string& file);

// Why the picture cannot be made into a texture whose sides are at most `largestSide`, naming
// the file; nothing when it fits (or is no PNG, which the image loader then reports).
std::optional<std::string> PictureTooLarge(const std::string& file, int largestSide);

}  // namespace engine::sdl
