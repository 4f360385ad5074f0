// Stops the block it is in: none of the commands after it run.
//     {"type": "Stop"}
#pragma once

#include "flowchart/command.h"

namespace flowchart {

class Stop : public Command {
public:
    void OnEnter() override { StopParentBlock(); }
    engine::Color GetButtonColor() const override;
};

}  // namespace flowchart
