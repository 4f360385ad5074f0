// What every lock shares: its sounds, its report of success to the level's story, and the load
// check that the story can hear it.
#pragma once

#include <string>

#include "engine/object.h"

namespace engine {
class Component;
class LoadContext;
}
namespace flowchart {
class Flowchart;
}

namespace locks {

// Starts a sound block of the game's data flowchart ("AnNiu1Clip", "AnNiu3Clip", "GetClip", "WrongClip").
void PlaySound(const std::string& block);
// The click sound of a lock's buttons and pieces: "AnNiu3Clip".
void PlayClickSound();
// The dull knock of a try that plainly failed (a wrong code entered): "WrongClip".
void PlayWrongTrySound();

// Sets the story's boolean `variable` to true; a missing flowchart is logged with the lock's name.
void ReportSuccess(flowchart::Flowchart* story, const std::string& variable, const std::string& lock);

// The start of a load problem: the component's scene object and its type, `"Dial" TuXing: `.
std::string Who(const engine::Component& c, const char* type);

// Load check: `story` is set and declares the boolean `variable`; a problem is reported after
// `place` (which names the lock).
void RequireStoryBool(const engine::Ref<flowchart::Flowchart>& story, const std::string& variable,
                      const std::string& place, engine::LoadContext& ctx);

// An angle or slider value as the locks read it: the nearest whole number, halves away from zero.
std::string WholeNumber(float value);

}  // namespace locks
