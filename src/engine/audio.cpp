/*
 * Plays effects and ambience through the platform, and logs each request whether or not it is
 * played. Both play calls first pass the same check for the sound switch and a missing file;
 * stopping skips that check.
 */
#include "engine/audio.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/resources.h"

namespace engine {
namespace {

const std::string& Name(const AudioClip& clip) { return clip.path.empty() ? clip.name : clip.path; }

// A clip whose file was missing at load was reported then; it stays silent.
bool Silent(const AudioClip& clip, const char* what) {
    // Checked before the file, so with the sound off a clip without a file is logged as muted.
    if (AudioListener::volume() <= 0) {
        Debug::Log("sound", std::string(what) + " " + Name(clip) + " not played: the sound is off");
        return true;
    }
    if (clip.file.empty()) {
        Debug::Log("sound", std::string(what) + " " + Name(clip) + " not played: it has no file");
        return true;
    }
    return false;
}

}  // namespace

void Audio::PlayEffect(const AudioClip& clip) {
    if (Silent(clip, "sound")) return;
    Debug::Log("sound", "played " + Name(clip));
    Engine::Current().platform().PlaySound(clip);
}

void Audio::PlayAmbience(const AudioClip& clip, float fadeInSeconds) {
    if (Silent(clip, "ambience")) return;
    Debug::Log("sound", "ambience started " + Name(clip));
    Engine::Current().platform().PlayMusic(clip, fadeInSeconds);
}

// Works with the volume at 0 too, so a loop started before the sound was switched off can still be
// ended. The clip only names the log line; the platform is told just the fade time.
void Audio::StopAmbience(const AudioClip& clip, float fadeOutSeconds) {
    Debug::Log("sound", "ambience stopped " + Name(clip));
    Engine::Current().platform().StopMusic(fadeOutSeconds);
}

}  // namespace engine
