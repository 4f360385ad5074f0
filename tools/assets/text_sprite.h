// Text-bearing sprites, rendered at build time from a description NAME.text.json beside the SVG
// art, so that the words on them are drawn in the face of their language:
//     {"text": "开始游戏", "face": "SC", "size": 64, "color": "#23303F", "bold": true,
//      "background": "../UI/button.svg", "offset": [0, -6]}
// "face" is a Noto Sans CJK face (SC, HK, TC, JP, KR); "background" (optional, relative to the
// description) is an SVG drawn under the centred text; "offset" moves the text in pixels (y down);
// "width" (optional) wraps the text in lines of at most that many pixels, broken where the
// Unicode line-breaking rules allow, as the game breaks its texts ("\n" breaks a line anyway).
// A character the face lacks is an error, so the build fails rather than ship a missing glyph.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace assets {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// An SVG rasterised at `scale` times its own size, as RGBA; null (SDL_image's error set) on failure.
SurfacePtr RasteriseSvg(const std::string& file, float scale);
// The sprite described by the file. Throws std::runtime_error naming the file and the problem.
SurfacePtr RenderTextSprite(const std::string& descriptionFile, float scale);

}  // namespace assets
