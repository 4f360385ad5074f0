/*
 * Keeps track of the place in the file being read and collects problems found there, and looks up
 * sprites and sounds for field readers. Scope pushes keys onto path_, Pointer joins them, and
 * Error and Warning store the result with the message. A bad sprite throws FieldError, whereas a
 * missing sound is only logged.
 */
#include "engine/load_context.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

std::string LoadProblem::ToString() const {
    return file + ": at " + (pointer.empty() ? std::string("/") : pointer) + ": " + (warning ? "warning: " : "") + message;
}

std::string EscapePointerToken(const std::string& key) {
    std::string out;
    // One pass over the original characters, so the tilde of an escape is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

std::string LoadContext::Pointer() const {
    std::string p;
    for (auto& k : path_) p += "/" + EscapePointerToken(k);
    return p;
}

void LoadContext::Error(const std::string& message) { problems_.push_back({file_, Pointer(), message}); }

void LoadContext::ErrorAt(const std::string& pointer, const std::string& message) {
    // The pointer is stored as given, not joined to path_, so callers pass a complete, already
    // escaped one.
    problems_.push_back({file_, pointer, message});
}

void LoadContext::Warning(const std::string& message) { warnings_.push_back({file_, Pointer(), message, true}); }

void LoadContext::WarningAt(const std::string& pointer, const std::string& message) {
    warnings_.push_back({file_, pointer, message, true});
}

std::shared_ptr<Sprite> LoadContext::LoadSprite(const std::string& written) {
    // Splits at the last colon: "UI/Icons:star" gives sheet "UI/Icons" and name "star".
    auto colon = written.rfind(':');
    if (colon == std::string::npos) throw FieldError("a sprite is written \"Sheet/Path:spriteName\", not \"" + written + "\"");
    std::string sheet = written.substr(0, colon), name = written.substr(colon + 1);
    auto sprites = Engine::Current().resources().LoadSheet(sheet);
    if (sprites.empty()) throw FieldError("no sprite sheet \"" + sheet + "\"");
    for (auto& s : sprites)
        if (s->name == name) return s;
    throw FieldError("sprite sheet \"" + sheet + "\" has no sprite \"" + name + "\"");
}

std::shared_ptr<AudioClip> LoadContext::LoadAudioClip(const std::string& path) {
    auto clip = Engine::Current().resources().LoadAudioClip(path);
    if (clip) return clip;
    // The room still loads; the sound stays silent.
    Debug::LogError("sound", LoadProblem{file(), Pointer(), "no sound file for \"" + path + "\" (.wav or .ogg); it stays silent"}.ToString());
    clip = std::make_shared<AudioClip>();
    // "Sounds/door" gives "door". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    clip->name = path.substr(path.find_last_of('/') + 1);
    clip->path = path;
    return clip;
}

}  // namespace engine
