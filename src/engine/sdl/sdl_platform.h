// The desktop backend: a resizable window (or, for screenshots, an offscreen surface drawn by
// the software renderer with SDL's dummy video driver, so no display is needed), the UI's
// triangles drawn with SDL_RenderGeometry, text from a glyph atlas of the game's own face that
// suits the game's language (font_lookup.h), sound through SDL2_mixer, and frame pacing that sleeps while
// the game is idle.
//
// A machine with a GPU draws with the accelerated renderer, the whole screen each frame. Without
// one, SDL's software renderer draws into a picture of the game's screen that is kept between
// frames: only the rectangles that changed are drawn again and sent to the display, sprites
// drawn upright are image copies (without blending where opaque, from a copy scaled to their
// size where stretched).
//
// The game's screen is the size given at start; a resized window shows it letterboxed.
// Window controls: F11 or Alt+Enter toggles fullscreen, Escape (or the Android back key) is the
// back key, closing the window quits.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform.h"
#include "engine/render_damage.h"
#include "engine/render_list.h"
#include "engine/sdl/frame_pacer.h"
#include "engine/sdl/glyph_atlas.h"
#include "engine/sdl/scaled_copies.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/audio_worker.h"
#include "engine/sdl/music_player.h"
#include "engine/sdl/sound_player.h"
#include "engine/sdl/start_environment.h"
#include "engine/sdl/texture_cache.h"

namespace engine::sdl {

struct SdlPlatformOptions {
    int width = 540, height = 960;  // the game's screen and the window's first size
    bool offscreen = false;         // draw into a surface, no window, no sound
    std::string language = "English";  // chooses the font face
    std::vector<std::string> resourceRoots;  // where the faces are (none: DefaultFontRoots())
    std::string title = "Locked Rooms";
};

// A window was asked for where there is no display to show it on.
class NoDisplay : public std::invalid_argument {
public:
    NoDisplay()
        : std::invalid_argument(
              "there is no display to open the game's window on; run with --headless, or --screenshot FILE.png") {}
};

// SDL and its libraries, started for the platform's lifetime; throws NoDisplay when a window is
// asked for and SDL finds no display.
class SdlLibraries {
public:
    explicit SdlLibraries(bool offscreen);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};

class SdlPlatform : public Platform {
public:
    // Throws std::runtime_error when SDL cannot make the window or renderer, NoDisplay when there
    // is no display for the window, FontNotFound when no CJK font is installed.
    explicit SdlPlatform(const SdlPlatformOptions& options);
    ~SdlPlatform() override;

    void PollEvents(std::vector<InputEvent>& out) override;
    bool WantsRender() const override { return true; }
    void Render(const RenderList& list) override;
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

    // The next frame is drawn whole rather than only where it changed (what every frame of an
    // accelerated renderer does).
    void RedrawEverything() { everythingChanged_ = true; }

    // The SDL renderer's name ("software", "opengl" ...).
    std::string RendererName() const;
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    const GlyphAtlas& glyphAtlas() const { return atlas_; }

private:
    // Opens the audio device on the audio worker, once: the first time the game is idle, or at
    // the first sound effect. Ambience asked for before then waits for it.
    void RequestAudio();
    void PostMusic(const std::string& file, int fadeInMs);
    void WaitForAudioSettled() const;
    // Where the frames go: a window with its renderer, or a surface with a software renderer.
    struct Target {
        SdlPtr<SDL_Window> window;
        SdlPtr<SDL_Surface> surface;
        SdlPtr<SDL_Renderer> renderer;  // declared last: destroyed first
        bool vsync = false;
        bool software = false;  // SDL's software renderer, whose picture stays between frames
    };
    static Target MakeWindowTarget(const SdlPlatformOptions& options);
    static Target MakeOffscreenTarget(const SdlPlatformOptions& options);
    static void MakeScreenSurface(Target& t, const SdlPlatformOptions& options);

    void Draw(const RenderList& list);
    void DrawChanged(const RenderList& list);
    void DrawBatch(const RenderBatch& batch, SDL_Texture* atlasTexture, const std::vector<UvBox>& cells);
    void DrawTexturedRun(SdlImage& image, const RenderBatch& batch);
    void FlushGeometry(SDL_Texture* texture);
    SDL_Texture* PlaceGlyphs(const RenderList& list);
    void ShowInWindow(const std::vector<PixelRect>& rects);
    void HandleEvent(const SDL_Event& e, std::vector<InputEvent>& out);
    Vector2 ToScreen(float sdlX, float sdlY) const { return {sdlX, static_cast<float>(height_) - sdlY}; }
    SDL_Renderer* renderer() const { return target_.renderer.get(); }
    bool keepsPicture() const { return target_.software; }

    // Set before any other thread runs (the environment is not safe to change beside readers),
    // restored once SDL has started.
    StartEnvironment startEnvironment_;
    SdlLibraries libraries_;
    int width_, height_;
    bool offscreen_;
    Target target_;
    std::vector<std::string> resourceRoots_;
    GlyphAtlas atlas_;
    TextureCache textures_;
    ScaledCopies scaled_;
    DamageTracker damage_;
    bool everythingChanged_ = true;
    SoundPlayer sound_;
    MusicPlayer music_{sound_};
    // The effects and the device's opening run on the audio worker, the music on its own worker
    // (it waits for fades). Once the audio worker has settled whether the device is open, the
    // main thread may ask whether a sound plays and the music worker may play.
    std::atomic<bool> audioSettled_{false};
    bool audioRequested_ = false;
    struct PendingMusic {
        std::string file;
        int fadeInMs;
    };
    std::optional<PendingMusic> pendingMusic_;
    AudioWorker audio_;  // after the players: it stops before they close
    AudioWorker musicWorker_;  // last: it may wait for the audio worker
    FramePacer pacer_;
    bool quit_ = false;
    bool skipNextRender_ = false;  // an idle wait ended with nothing new: the screen is current
    bool drawn_ = false;
    RenderList lastList_;  // what an accelerated window shows, drawn again for a screenshot
    std::vector<std::vector<GlyphCell>> placedCells_;  // per batch, this frame
    std::vector<std::vector<UvBox>> glyphCells_;       // the same cells as texture coordinates
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> runVertices_;  // the textured batch's triangles not drawn as copies
    std::vector<int> runIndices_;
    std::vector<SDL_FRect> batchBounds_;
};

}  // namespace engine::sdl
