#include "flowchart/play_sound.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "flowchart/command_colors.h"

namespace flowchart {

void PlaySound::OnEnter() {
    if (soundClip) {
        if (engine::AudioListener::volume() > 0) engine::Engine::Current().platform().PlaySound(*soundClip);
    }
    else LogCommandError("no sound clip to play");
    Continue();
}

std::string PlaySound::GetSummary() const {
    if (!soundClip) return "Error: No sound clip selected";
    return soundClip->path.empty() ? soundClip->name : soundClip->path;
}

engine::Color PlaySound::GetButtonColor() const { return colors::kAudio; }

}  // namespace flowchart
