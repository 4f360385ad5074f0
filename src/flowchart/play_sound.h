// Plays a sound clip through the platform's audio, then continues at once.
//     {"type": "PlaySound", "soundClip": "Audio/door"}
#pragma once

#include <memory>

#include "engine/resources.h"
#include "flowchart/command.h"

namespace flowchart {

class PlaySound : public Command {
public:
    std::shared_ptr<engine::AudioClip> soundClip;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
};

}  // namespace flowchart
