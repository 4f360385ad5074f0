// Waits a number of seconds of game time, then continues.
//     {"type": "Wait", "duration": 1.5}
#pragma once

#include "engine/coroutine.h"
#include "flowchart/command.h"

namespace flowchart {

class Wait : public Command {
public:
    float duration = 1;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;

private:
    engine::Coroutine WaitThenContinue();
};

}  // namespace flowchart
