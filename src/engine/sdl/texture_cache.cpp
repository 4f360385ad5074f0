#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/log.h"

namespace engine::sdl {

TextureCache::~TextureCache() {
    // Textures of images the game still holds would outlive the renderer: free them now.
    for (auto& weak : images_)
        if (auto image = weak.lock()) image->texture.reset();
}

SdlPtr<SDL_Texture> TextureCache::Upload(const std::string& file) {
    SdlPtr<SDL_Texture> texture(IMG_LoadTexture(renderer_, file.c_str()));
    if (!texture) {
        Debug::LogError("render", "cannot load image " + file + ": " + IMG_GetError());
        return texture;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void TextureCache::Load(Texture& texture) {
    if (texture.path.empty()) return;
    auto image = std::make_shared<SdlImage>();
    image->file = texture.path;
    image->texture = Upload(texture.path);
    if (!image->texture) return;
    std::erase_if(images_, [](const std::weak_ptr<SdlImage>& w) { return w.expired(); });
    images_.push_back(image);
    texture.image = std::move(image);
}

SDL_Texture* TextureCache::Get(Texture& texture) {
    if (!texture.image) Load(texture);
    auto* image = static_cast<SdlImage*>(texture.image.get());
    return image ? image->texture.get() : nullptr;
}

void TextureCache::ReloadAll() {
    for (auto& weak : images_)
        if (auto image = weak.lock()) image->texture = Upload(image->file);
}

}  // namespace engine::sdl
