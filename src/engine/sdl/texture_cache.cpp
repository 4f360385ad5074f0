#include "engine/sdl/texture_cache.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/log.h"

namespace engine::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    streaming_ = SDL_GetRendererInfo(renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

TextureCache::~TextureCache() {
    // Textures of images the game still holds would outlive the renderer: free them now.
    for (auto& weak : images_)
        if (auto image = weak.lock()) image->texture.reset();
}

namespace {

// A PNG decoded by libpng straight into a streaming texture's pixels, so that a large sheet
// never exists twice; null when libpng cannot read the file.
SdlPtr<SDL_Texture> DecodePngInto(SDL_Renderer* renderer, const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    SdlPtr<SDL_Texture> texture;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return texture;
    image.format = PNG_FORMAT_BGRA;  // SDL_PIXELFORMAT_ARGB8888 in memory, alpha not premultiplied
    texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    static_cast<int>(image.width), static_cast<int>(image.height)));
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) {
        png_image_free(&image);
        return nullptr;
    }
    const bool read = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
    SDL_UnlockTexture(texture.get());
    png_image_free(&image);
    if (!read) texture.reset();
    return texture;
}

}  // namespace

SdlPtr<SDL_Texture> TextureCache::Upload(const std::string& file) {
    SdlPtr<SDL_Texture> texture;
    if (streaming_) texture = DecodePngInto(renderer_, file);
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        return texture;
    }
    SdlPtr<SDL_Surface> loaded(IMG_Load(file.c_str()));
    if (loaded && streaming_ && SDL_ISPIXELFORMAT_INDEXED(loaded->format->format))
        loaded.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (loaded && streaming_) {
        // Converted straight into the texture's own pixels: no second copy of a large sheet.
        texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, loaded->w, loaded->h));
        void* pixels = nullptr;
        int pitch = 0;
        if (texture && SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) == 0) {
            const bool converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                                     SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
            SDL_UnlockTexture(texture.get());
            if (!converted) texture.reset();
        }
    } else if (loaded) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, loaded.get()));
    }
    if (!texture) {
        Debug::LogError("render", "cannot load image " + file + ": " + (loaded ? SDL_GetError() : IMG_GetError()));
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
    image->id = nextId_++;
    std::erase_if(images_, [](const std::weak_ptr<SdlImage>& w) { return w.expired(); });
    images_.push_back(image);
    texture.image = std::move(image);
}

SdlImage* TextureCache::Get(Texture& texture) {
    if (!texture.image) Load(texture);
    auto* image = static_cast<SdlImage*>(texture.image.get());
    return image && image->texture ? image : nullptr;
}

void TextureCache::ReloadAll() {
    for (auto& weak : images_)
        if (auto image = weak.lock()) {
            image->texture = Upload(image->file);
            image->id = nextId_++;
            image->opaqueRects.clear();
        }
}

bool TextureCache::Opaque(SdlImage& image, const SDL_Rect& rect) {
    if (!streaming_ || rect.w <= 0 || rect.h <= 0) return false;
    auto key = std::make_tuple(rect.x, rect.y, rect.w, rect.h);
    if (auto it = image.opaqueRects.find(key); it != image.opaqueRects.end()) return it->second;
    bool opaque = false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(image.texture.get(), &rect, &pixels, &pitch) == 0) {
        opaque = true;
        for (int y = 0; y < rect.h && opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
            for (int x = 0; x < rect.w; ++x)
                if ((row[x] >> 24) != 0xFF) {
                    opaque = false;
                    break;
                }
        }
        SDL_UnlockTexture(image.texture.get());
    }
    image.opaqueRects.emplace(key, opaque);
    return opaque;
}

}  // namespace engine::sdl
