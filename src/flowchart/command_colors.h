// Button colours of the general commands, one per menu category.
#pragma once

#include "flowchart/command.h"

namespace flowchart::colors {

constexpr engine::Color kFlow = Rgb(253, 253, 150);
constexpr engine::Color kVariable = Rgb(200, 240, 200);
constexpr engine::Color kScene = Rgb(200, 220, 255);
constexpr engine::Color kAudio = Rgb(242, 209, 176);

}  // namespace flowchart::colors
