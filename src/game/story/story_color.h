// The button colour of the game's own story commands (EB BF D9 FF).
#pragma once

#include "flowchart/command.h"

namespace story {

constexpr engine::Color kStoryCommandColor = flowchart::Rgb(235, 191, 217, 255);

}  // namespace story
