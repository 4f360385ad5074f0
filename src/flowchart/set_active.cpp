/*
 * Switches the target object on or off and continues; the target is tested at each use because it
 * may be gone by then, and that only logs an error.
 */
#include "flowchart/set_active.h"

#include "flowchart/command_colors.h"

namespace flowchart {

void SetActive::OnEnter() {
    if (targetGameObject) targetGameObject->SetActive(activeState);
    else LogCommandError("no target object (it may have been destroyed)");
    Continue();
}

std::string SetActive::GetSummary() const {
    if (!targetGameObject) return "Error: No game object selected";
    return targetGameObject->name() + (activeState ? " : active" : " : inactive");
}

engine::Color SetActive::GetButtonColor() const { return colors::kScene; }

}  // namespace flowchart
