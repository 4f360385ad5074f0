// The desktop backend: a resizable window (or, for screenshots, an offscreen surface drawn by
// the software renderer with SDL's dummy video driver, so no display is needed), the UI's
// triangles drawn with SDL_RenderGeometry, text from a glyph atlas of the Noto Sans CJK face
// that suits the game's language, sound through SDL2_mixer, and frame pacing that sleeps while
// the game is idle.
//
// The game's screen is the size given at start; a resized window shows it letterboxed.
// Window controls: F11 or Alt+Enter toggles fullscreen, Escape (or the Android back key) is the
// back key, closing the window quits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/render_list.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/audio_worker.h"
#include "engine/sdl/music_player.h"
#include "engine/sdl/sound_player.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

struct SdlPlatformOptions {
    int width = 540, height = 960;  // the game's screen and the window's first size
    bool offscreen = false;         // draw into a surface, no window, no sound
    std::string language = "English";  // chooses the font face
    std::string title = "Locked Rooms";
};

// SDL and its libraries, started for the platform's lifetime.
class SdlLibraries {
public:
    explicit SdlLibraries(bool offscreen);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when SDL cannot make the window or renderer, FontNotFound when
    // no CJK font is installed.
    explicit SdlPlatform(const SdlPlatformOptions& options);
    ~SdlPlatform() override;

    void PollEvents(std::vector<InputEvent>& out) override;
    bool WantsRender() const override { return true; }
    void Render(const RenderList& list) override;
    void LoadTexture(Texture& texture) override;
    void PlaySound(const AudioClip& clip) override;
    bool IsSoundPlaying() const override;
    void PlayMusic(const AudioClip& clip, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void OpenURL(const std::string& url) override;
    const FontMetrics& Fonts() const override { return atlas_; }
    void SetLanguage(const std::string& language) override;
    float WaitForNextFrame(bool idle) override;
    bool QuitRequested() const override { return quit_; }
    bool SaveScreenshot(const std::string& pngPath) override;

    // The SDL renderer's name ("software", "opengl" ...).
    std::string RendererName() const;
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    const GlyphAtlas& glyphAtlas() const { return atlas_; }

private:
    // Where the frames go: a window with its renderer, or a surface with a software renderer.
    struct Target {
        SdlPtr<SDL_Window> window;
        SdlPtr<SDL_Surface> surface;
        SdlPtr<SDL_Renderer> renderer;  // declared last: destroyed first
        bool vsync = false;
    };
    static Target MakeWindowTarget(const SdlPlatformOptions& options);
    static Target MakeOffscreenTarget(const SdlPlatformOptions& options);

    void Draw(const RenderList& list);
    void PlaceGlyphs(const RenderList& list);
    void HandleEvent(const SDL_Event& e, std::vector<InputEvent>& out);
    Vector2 ToScreen(float sdlX, float sdlY) const { return {sdlX, static_cast<float>(height_) - sdlY}; }
    SDL_Renderer* renderer() const { return target_.renderer.get(); }

    SdlLibraries libraries_;
    int width_, height_;
    bool offscreen_;
    Target target_;
    GlyphAtlas atlas_;
    TextureCache textures_;
    SoundPlayer sound_;
    MusicPlayer music_{sound_};
    AudioWorker audio_;  // after the players: it stops before they close
    FramePacer pacer_;
    bool quit_ = false;
    bool skipNextRender_ = false;  // an idle wait ended with nothing new: the screen is current
    bool drawn_ = false;
    RenderList lastList_;  // what the window shows, drawn again for a screenshot
    std::vector<std::vector<UvBox>> glyphCells_;  // per batch, this frame
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine::sdl
