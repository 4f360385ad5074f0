// A room's ambience: its loop `clip` on the music channel, faded in when the room loads and out
// when the room is left. One per scene (the home screen's theme is one too). While the sound
// switch is off the room stays quiet; turning it on again brings the loop back.
//     {"type": "RoomAmbience", "clip": "Audio/Ambience/Clock"}
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/resources.h"

class RoomAmbience : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::AudioClip> clip;
    float fadeInSeconds = 1.5f;
    float fadeOutSeconds = 0.8f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Follow();  // plays or stops as the sound switch stands
    bool playing_ = false;
};
