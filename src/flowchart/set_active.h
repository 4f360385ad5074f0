// Activates or deactivates a scene object.
//     {"type": "SetActive", "targetGameObject": {"ref": "door"}, "activeState": false}
#pragma once

#include "engine/game_object.h"
#include "flowchart/command.h"

namespace flowchart {

class SetActive : public Command {
public:
    engine::Ref<engine::GameObject> targetGameObject;
    bool activeState = true;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
};

}  // namespace flowchart
