// The built-in hint steps checked against the built-in hint list and the rooms (for the
// validator): every key names a hint, every condition something its hint's room has.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/hints/tip_steps.h"

namespace engine {
class Resources;
}

// `levelScenes`: the scene name of each level Id of the level list. A steps file that is absent is
// no fault (no hint follows the player); one that cannot be read is one problem.
std::vector<TipStepProblem> CheckBuiltInTipSteps(const engine::Resources& resources,
                                                 const std::map<int, std::string>& levelScenes);
