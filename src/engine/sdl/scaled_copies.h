// Sprites the software renderer draws at another size than their pixels, kept scaled to the size
// they are drawn at, so that drawing them (a room's background stretched over the screen) is a
// plain copy. A copy not drawn in a frame that drew anything is dropped at its end.
#pragma once

#include <map>
#include <tuple>

#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `source` of the image scaled to w x h (nearest pixel, as the renderer scales); null
    // when it cannot be made.
    SDL_Texture* Get(SdlImage& image, const SDL_Rect& source, int w, int h);
    // Drops the copies not asked for since the last call.
    void EndFrame();
    void Clear() { copies_.clear(); }

private:
    using Key = std::tuple<int, int, int, int, int, int, int>;  // image id, source rectangle, size
    struct Copy {
        SdlPtr<SDL_Texture> texture;
        bool used = false;
    };
    SDL_Renderer* renderer_;  // borrowed from the platform
    std::map<Key, Copy> copies_;
};

}  // namespace engine::sdl
