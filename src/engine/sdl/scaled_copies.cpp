/*
 * Caches scaled sprite pixels as textures, keyed by image, source rectangle and target size. Get
 * makes a missing copy and marks it used; EndFrame drops the unmarked ones and clears the marks
 * for the next frame.
 */
#include "engine/sdl/scaled_copies.h"

namespace engine::sdl {

SDL_Texture* ScaledCopies::Get(SdlImage& image, const SDL_Rect& source, int w, int h) {
    Key key{image.id, source.x, source.y, source.w, source.h, w, h};
    auto it = copies_.find(key);
    if (it == copies_.end()) {
        Copy copy;
        copy.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h));
        void *from = nullptr, *to = nullptr;
        int fromPitch = 0, toPitch = 0;
        bool made = false;
        if (copy.texture && SDL_LockTexture(image.texture.get(), &source, &from, &fromPitch) == 0) {
            if (SDL_LockTexture(copy.texture.get(), nullptr, &to, &toPitch) == 0) {
                SdlPtr<SDL_Surface> a(SDL_CreateRGBSurfaceWithFormatFrom(from, source.w, source.h, 32, fromPitch, SDL_PIXELFORMAT_ARGB8888));
                SdlPtr<SDL_Surface> b(SDL_CreateRGBSurfaceWithFormatFrom(to, w, h, 32, toPitch, SDL_PIXELFORMAT_ARGB8888));
                if (a && b) {
                    // Without this the blit would blend by alpha into the new texture's old
                    // contents instead of copying colour and alpha as they are.
                    SDL_SetSurfaceBlendMode(a.get(), SDL_BLENDMODE_NONE);
                    made = SDL_BlitScaled(a.get(), nullptr, b.get(), nullptr) == 0;
                }
                SDL_UnlockTexture(copy.texture.get());
            }
            SDL_UnlockTexture(image.texture.get());
        }
        // A failure is not stored, so the next request tries again.
        if (!made) return nullptr;
        it = copies_.emplace(key, std::move(copy)).first;
    }
    it->second.used = true;
    return it->second.texture.get();
}

void ScaledCopies::EndFrame() {
    // Dropping must come before the marks are cleared, or every copy would go. One drawn in frame
    // 1 but not in frame 2 goes at the end of frame 2.
    std::erase_if(copies_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [key, copy] : copies_) copy.used = false;
}

}  // namespace engine::sdl
