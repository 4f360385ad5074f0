/*
 * Compares the listener's volume with playing_ every frame and starts or stops the loop only when
 * they differ, so SoundSwitch needs no link to the room.
 */
#include "game/sound/room_ambience.h"

#include "engine/application.h"
#include "engine/audio.h"

void RoomAmbience::Start() { Follow(); }

void RoomAmbience::Update() { Follow(); }

void RoomAmbience::OnDestroy() {
    // With the sound off the loop was already stopped by Follow, so no second stop is sent.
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
