// What the four order locks (ball, slider, sequence, clock) share: their click sounds, their
// report of success to the level's story, and the load check that the story can hear it.
#pragma once

#include <string>

#include "engine/object.h"

namespace engine {
class LoadContext;
}
namespace flowchart {
class Flowchart;
}

namespace orderlock {

// Starts a sound block of the game's data flowchart ("AnNiu1Clip", "AnNiu3Clip", "GetClip").
void PlaySound(const std::string& block);

// Sets the story's boolean `variable` to true; a missing flowchart is logged with the lock's name.
void ReportSuccess(flowchart::Flowchart* story, const std::string& variable, const std::string& lock);

// Load check: `story` is set and declares the boolean `variable`; a problem is reported after
// `place` (which names the lock).
void RequireStoryBool(const engine::Ref<flowchart::Flowchart>& story, const std::string& variable,
                      const std::string& place, engine::LoadContext& ctx);

// An angle or slider value as the locks read it: the nearest whole number, halves away from zero.
std::string WholeNumber(float value);

}  // namespace orderlock
