/*
 * Starts the clip and continues in the same call, so the block does not wait for the sound to end;
 * a missing clip is logged and the block still goes on.
 */
#include "flowchart/play_sound.h"

#include "engine/audio.h"
#include "flowchart/command_colors.h"

namespace flowchart {

void PlaySound::OnEnter() {
    if (soundClip)
        engine::Audio::PlayEffect(*soundClip);
    else
        LogCommandError("no sound clip to play");
    Continue();
}

std::string PlaySound::GetSummary() const {
    if (!soundClip) return "Error: No sound clip selected";
    return soundClip->path.empty() ? soundClip->name : soundClip->path;
}

engine::Color PlaySound::GetButtonColor() const { return colors::kAudio; }

}  // namespace flowchart
