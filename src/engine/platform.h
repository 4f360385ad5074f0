// What a backend gives the engine: the frame's input events, drawing, sound, fonts and the
// system's services. The headless backend answers with nothing and draws nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {

class AudioClip;
struct RenderList;

struct GlyphMetrics {
    float advance = 0;  // pen movement in pixels at the requested size
    float width = 0, height = 0;
    float bearingX = 0, bearingY = 0;  // offset of the glyph box from the pen on the baseline
};

// Text layout metrics. The default gives every Latin character 0.55 em and every other one a
// full em, so headless layout is deterministic; the desktop backend measures the real font.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual GlyphMetrics Glyph(char32_t codepoint, int fontSize) const;
    virtual float LineHeight(int fontSize) const { return fontSize * 1.2f; }
    virtual float Ascent(int fontSize) const { return fontSize * 0.9f; }
};

class Platform {
public:
    virtual ~Platform() = default;
    // Moves the events that arrived since the last call into `out`.
    virtual void PollEvents(std::vector<InputEvent>& out) {}
    // Whether the engine should build draw lists at all.
    virtual bool WantsRender() const { return false; }
    virtual void Render(const RenderList& list) {}
    virtual void PlaySound(const AudioClip& clip) {}
    virtual bool IsSoundPlaying() const { return false; }
    // The looping music channel (room ambience): one clip at a time, faded in and out.
    virtual void PlayMusic(const AudioClip& clip, float fadeInSeconds) {}
    virtual void StopMusic(float fadeOutSeconds) {}
    virtual void OpenURL(const std::string& url) {}
    virtual const FontMetrics& Fonts() const;
    // Tells the backend the game's language, for the choice of font face.
    virtual void SetLanguage(const std::string& language) {}

    // Paces the main loop: waits until the next frame is due (when `idle`, until input arrives
    // or something asks for a frame) and answers the frame's time step in seconds. Headless runs
    // answer the fixed step at once.
    virtual float WaitForNextFrame(bool idle) { return fixedStep; }
    // The window was closed.
    virtual bool QuitRequested() const { return false; }
    // Writes the last rendered frame as a PNG; false (with the reason logged) when this backend
    // cannot draw.
    virtual bool SaveScreenshot(const std::string& pngPath);

    float fixedStep = 1.0f / 60.0f;
};

}  // namespace engine
