// PNG sprite sheets as renderer textures (SDL2_image). The engine's Texture keeps its image
// alive; the cache remembers every live one so that it can upload them again when the renderer
// loses its textures, and frees them all before the renderer goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::sdl {

// What Texture::image holds with this backend.
struct SdlImage {
    std::string file;
    SdlPtr<SDL_Texture> texture;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Reads the texture's PNG and gives it its image; a file that cannot be read is logged and
    // the texture stays without one (it draws as nothing).
    void Load(Texture& texture);
    // The renderer texture of an engine texture, loading it on first use.
    SDL_Texture* Get(Texture& texture);
    // Uploads every live image again (after SDL_RENDER_DEVICE_RESET).
    void ReloadAll();

private:
    SdlPtr<SDL_Texture> Upload(const std::string& file);

    SDL_Renderer* renderer_;  // borrowed: the platform owns it and outlives the cache
    std::vector<std::weak_ptr<SdlImage>> images_;
};

}  // namespace engine::sdl
