/*
 * Turns picture files into renderer textures and hands them out by engine texture. PrepareFrame
 * finds what a frame shows, frees what it does not and starts the reads; Get then waits through
 * Finish before the texture is drawn. With the software renderer, Upload can return while a worker
 * still writes into the locked texture, so Finish has to come before the cache draws, reads or
 * replaces it. The weak pointers in images_ reach live images without keeping them alive.
 */
#include "engine/sdl/texture_cache.h"

#include <png.h>

#include <algorithm>
#include <optional>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/image/image_library.h"
#include "engine/sdl/picture_size.h"
#include "engine/resource_file.h"

namespace engine::sdl {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    // Picks the path for the cache's lifetime: streaming textures for the software renderer,
    // static ones otherwise or when the renderer info cannot be read.
    streaming_ = known && std::strcmp(info.name, "software") == 0;
    // The software renderer reports no limit (0); a GPU its own.
    if (known && info.max_texture_width > 0) largestSide_ = std::min(largestSide_, info.max_texture_width);
    if (known && info.max_texture_height > 0) largestSide_ = std::min(largestSide_, info.max_texture_height);
}

TextureCache::~TextureCache() {
    // Textures of images the game still holds would outlive the renderer: free them now.
    for (auto& weak : images_)
        if (auto image = weak.lock()) {
            // A worker may still be writing into the locked pixels, so its decode is waited for
            // before the texture goes.
            Finish(*image);
            image->texture.reset();
        }
}

namespace {

// A PNG being decoded by libpng straight into a streaming texture's locked pixels (so that a
// large sheet never exists twice), on a worker thread, from the file's bytes (read through SDL's
// reader). Null when the file cannot be read or libpng cannot read it.
struct PngDecode {
    SdlPtr<SDL_Texture> texture;
    std::future<bool> done;
};
// Reads the header on the calling thread, since the texture needs the width and height, and leaves
// the pixels to a worker. On success the texture comes back still locked; Finish unlocks it.
std::optional<PngDecode> StartPngDecode(SDL_Renderer* renderer, const std::string& file) {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    try {
        bytes = std::make_shared<const std::vector<uint8_t>>(ReadResourceFile(file));
    } catch (const ResourceFileError&) {
        return std::nullopt;  // the whole-picture reader below reports it
    }
    auto image = std::make_shared<png_image>();
    *image = png_image{};
    image->version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(image.get(), bytes->data(), bytes->size())) return std::nullopt;
    image->format = PNG_FORMAT_BGRA;  // SDL_PIXELFORMAT_ARGB8888 in memory, alpha not premultiplied
    PngDecode d;
    d.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      static_cast<int>(image->width), static_cast<int>(image->height)));
    void* pixels = nullptr;
    int pitch = 0;
    if (!d.texture || SDL_LockTexture(d.texture.get(), nullptr, &pixels, &pitch) != 0) {
        png_image_free(image.get());
        return std::nullopt;
    }
    // The lambda shares ownership of image and bytes because libpng reads from that memory after
    // this function has returned. libpng counts the row stride in components, one byte each here,
    // so SDL's pitch fits: a row of 100 pixels takes at least 400.
    d.done = std::async(std::launch::async, [image, bytes, pixels, pitch] {
        const bool read = png_image_finish_read(image.get(), nullptr, pixels, pitch, nullptr) != 0;
        png_image_free(image.get());
        return read;
    });
    return d;
}

}  // namespace

void TextureCache::Upload(SdlImage& image) {
    const std::string& file = image.file;
    // The remembered answers describe the old pixels.
    image.opaqueRects.clear();
    if (auto refused = PictureTooLarge(file, largestSide_)) {
        Debug::LogError("render", "cannot load image " + *refused);
        image.texture.reset();
        return;
    }
    // Once a decode has started, the texture stays locked and the future pending. If none could
    // start, the reader below tries the file and logs its failure.
    if (streaming_)
        if (auto decode = StartPngDecode(renderer_, file)) {
            image.texture = std::move(decode->texture);
            image.decoding = std::move(decode->done);
            SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
            return;
        }
    SdlPtr<SDL_Texture> texture;
    SdlPtr<SDL_Surface> loaded;
    try {
        const ImageLibrary* images = ImageLibrary::Get();
        // release() gives up the stream, and the 1 makes SDL_image close it whether or not loading
        // works.
        if (images) loaded.reset(images->Load_RW(OpenResourceFile(file).release(), 1));
    } catch (const ResourceFileError& e) {
        // Kept as SDL's error so that the common log line below reports it through SDL_GetError.
        SDL_SetError("%s", e.what());
    }
    // SDL_ConvertPixels takes a pixel format but no palette, so an indexed surface is expanded to
    // ARGB first.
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
        Debug::LogError("render", "cannot load image " + file + ": " + SDL_GetError());
        image.texture.reset();
        return;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    image.texture = std::move(texture);
}

// get() blocks until the worker ends and leaves the future invalid, so a second call returns at
// once. Unlocking follows the wait because the worker writes through the locked pointer.
void TextureCache::Finish(SdlImage& image) {
    if (!image.decoding.valid()) return;
    const bool read = image.decoding.get();
    SDL_UnlockTexture(image.texture.get());
    if (!read) {
        Debug::LogError("render", "cannot load image " + image.file + ": the PNG data is damaged");
        image.texture.reset();
    }
}

void TextureCache::Load(Texture& texture) {
    if (texture.path.empty()) return;
    auto image = std::make_shared<SdlImage>();
    image->file = texture.path;
    Upload(*image);
    // One that cannot be read keeps its empty image, so it is not read again every frame.
    image->id = nextId_++;
    // Images the game has dropped leave expired entries; clearing them at each load keeps the list
    // from growing.
    std::erase_if(images_, [](const std::weak_ptr<SdlImage>& w) { return w.expired(); });
    images_.push_back(image);
    texture.image = std::move(image);
}

// A picture that failed to load has an image without a texture: it gives null here and is not read
// again.
SdlImage* TextureCache::Get(Texture& texture) {
    if (!texture.image) Load(texture);
    auto* image = static_cast<SdlImage*>(texture.image.get());
    if (image && image->released) ReadAgain(*image);
    if (image) Finish(*image);
    return image && image->texture ? image : nullptr;
}

void TextureCache::ReadAgain(SdlImage& image) {
    image.released = false;
    Upload(image);
    image.id = nextId_++;  // a new picture: scaled copies of the old one are not reused
}

// Works in two passes: the first marks the images shown and collects those without pixels, the
// second reads them. The release of unshown images sits between, so that old and new pictures do
// not add up in memory.
void TextureCache::PrepareFrame(const RenderList& list) {
    ++frame_;
    toRead_.clear();
    for (const RenderBatch& batch : list.batches) {
        if (!batch.texture || !batch.glyphs.empty() || batch.indices.empty()) continue;
        auto* image = static_cast<SdlImage*>(batch.texture->image.get());
        // Batches can share an image, and the mark collects it once. A texture with no image yet
        // may be collected twice; the last loop then finds it loaded.
        if (image && image->shownInFrame == frame_) continue;
        if (image) image->shownInFrame = frame_;
        if (!image || image->released) toRead_.push_back(batch.texture.get());
    }
    // With nothing to read, unshown images keep their pixels, and showing them again needs no
    // decode.
    if (toRead_.empty()) return;
    for (auto& weak : images_)
        if (auto image = weak.lock(); image && !image->released && image->shownInFrame != frame_ && image->texture) {
            Finish(*image);
            image->texture.reset();
            image->opaqueRects.clear();
            image->released = true;
        }
    // Every read starts before the first is waited for, so a frame's pages decode side by side.
    for (Texture* texture : toRead_) {
        if (texture->path.empty()) continue;
        if (!texture->image) {
            Load(*texture);
        } else if (auto* image = static_cast<SdlImage*>(texture->image.get()); image->released) {
            ReadAgain(*image);
        }
        if (auto* image = static_cast<SdlImage*>(texture->image.get())) image->shownInFrame = frame_;
    }
}

// Released images are skipped, as they are uploaded when next shown. Finish comes first because
// Upload replaces the texture a worker may be writing to.
void TextureCache::ReloadAll() {
    for (auto& weak : images_)
        if (auto image = weak.lock(); image && !image->released) {
            Finish(*image);
            Upload(*image);
            image->id = nextId_++;
        }
}

// Scans a rectangle once and keeps the answer until the pixels are uploaded again or released; a
// failed lock is kept as not opaque. The image must have been through Finish, since the scan locks
// the texture itself.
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
            // Alpha is the top byte of ARGB8888: 0x80102030 >> 24 gives 0x80, so one such pixel
            // ends the scan.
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
