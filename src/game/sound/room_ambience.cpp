#include "game/sound/room_ambience.h"

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/log.h"

void RoomAmbience::Start() {
    if (!clip) {
        engine::Debug::LogError("sound", "RoomAmbience on \"" + name() + "\" has no clip");
        set_enabled(false);
        return;
    }
    Follow();
}

void RoomAmbience::Update() { Follow(); }

void RoomAmbience::OnDestroy() {
    if (playing_ && clip) engine::Audio::StopAmbience(*clip, fadeOutSeconds);
    playing_ = false;
}

void RoomAmbience::Follow() {
    if (!clip) return;
    const bool soundOn = engine::AudioListener::volume() > 0;
    if (soundOn == playing_) return;
    if (soundOn)
        engine::Audio::PlayAmbience(*clip, fadeInSeconds);
    else
        engine::Audio::StopAmbience(*clip, fadeOutSeconds);
    playing_ = soundOn;
}
