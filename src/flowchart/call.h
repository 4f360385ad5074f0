// Starts another block by name, in this flowchart or another one, and then stops this block,
// continues at once, or waits until the called block has finished.
//     {"type": "Call", "targetBlock": "OpenDoor", "callMode": "WaitUntilFinished"}
#pragma once

#include <string>

#include "engine/object.h"
#include "flowchart/command.h"

namespace flowchart {

enum class CallMode { Stop, Continue, WaitUntilFinished };

class Call : public Command {
public:
    engine::Ref<Flowchart> targetFlowchart;  // null: this command's own flowchart
    std::string targetBlock;
    CallMode callMode = CallMode::Stop;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(CommandCheck& check) const override;
};

}  // namespace flowchart
