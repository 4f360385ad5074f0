/*
 * Supplies just the button colour; the stopping is inline in the header.
 */
#include "flowchart/stop.h"

#include "flowchart/command_colors.h"

namespace flowchart {

engine::Color Stop::GetButtonColor() const { return colors::kFlow; }

}  // namespace flowchart
