/*
 * Gives game code static access to application, screen and time state held by the current Engine.
 * Nothing is cached here, so an Engine must exist before these accessors are called, and a value
 * set through them shows up in the next read. The file also converts languages to and from their
 * names, and supplies the Platform's plain versions of glyph metrics and screenshots.
 */
#include "engine/application.h"

#include <array>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace engine {
namespace {
// Indexed by the enum's value, so the order must match SystemLanguage exactly: Arabic is 1 in
// both. A language added to one goes at the same place in the other.
constexpr std::array kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};
}  // namespace

// at() throws std::out_of_range for a value cast from outside the enum.
const char* SystemLanguageName(SystemLanguage l) { return kLanguageNames.at(static_cast<size_t>(l)); }

// The match is exact and case-sensitive, so "english" gives Unknown.
SystemLanguage SystemLanguageFromName(const std::string& name) {
    for (size_t i = 0; i < kLanguageNames.size(); ++i)
        if (name == kLanguageNames[i]) return static_cast<SystemLanguage>(i);
    return SystemLanguage::Unknown;
}

const std::string& Application::persistentDataPath() { return Engine::Current().application().persistentDataPath; }
SystemLanguage Application::systemLanguage() { return Engine::Current().application().systemLanguage; }
NetworkReachability Application::internetReachability() { return Engine::Current().application().internetReachability; }
void Application::OpenURL(const std::string& url) {
    Engine& e = Engine::Current();
    e.application().lastOpenedURL = url;
    e.platform().OpenURL(url);
}
// Only records the request, so the caller keeps running after this returns. A second call replaces
// the exit code.
void Application::Quit(int exitCode) {
    ApplicationState& app = Engine::Current().application();
    app.quitRequested = true;
    app.exitCode = exitCode;
}

float AudioListener::volume() { return Engine::Current().application().audioVolume; }
void AudioListener::set_volume(float v) { Engine::Current().application().audioVolume = v; }

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }
Rect Screen::safeArea() {
    const ScreenState& s = Engine::Current().screen();
    // Computed from the current size, so it follows a resize until a safe area is set.
    if (!s.safeAreaSet) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safeArea;
}

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
int64_t Time::frameCount() { return Engine::Current().time().frameCount; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// Tick multiplies dt by this at the start of a frame, so a change made during a frame counts from
// the next one. At 0, game time and WaitForSeconds stand still while unscaled time runs on.
void Time::set_timeScale(float s) { Engine::Current().time().timeScale = s; }

// Estimates from the font size alone, with no font file read: at size 20 a Latin letter advances
// 11 and a CJK one 20.
GlyphMetrics FontMetrics::Glyph(char32_t cp, int fontSize) const {
    float em = static_cast<float>(fontSize);
    bool narrow = cp < 0x2E80;  // Latin, Greek, Cyrillic and punctuation; CJK and fullwidth forms are square
    float advance = narrow ? em * 0.55f : em;
    return {advance, advance * 0.9f, em * 0.8f, advance * 0.05f, em * 0.75f};
}

bool Platform::SaveScreenshot(const std::string& pngPath) {
    Debug::LogError("cannot write " + pngPath + ": this backend draws nothing");
    return false;
}

const FontMetrics& Platform::Fonts() const {
    static const FontMetrics metrics;
    return metrics;
}

}  // namespace engine
