// The game's sound: short effects, and one looping ambience on the music channel. Every call
// says on the "sound" log channel what it played or stopped. While the sound switch is off
// (AudioListener volume 0) nothing starts.
#pragma once

namespace engine {

class AudioClip;

class Audio {
public:
    static void PlayEffect(const AudioClip& clip);
    // Replaces the ambience with this loop, faded in over the given time.
    static void PlayAmbience(const AudioClip& clip, float fadeInSeconds);
    // Fades the ambience (this loop) out.
    static void StopAmbience(const AudioClip& clip, float fadeOutSeconds);
};

}  // namespace engine
