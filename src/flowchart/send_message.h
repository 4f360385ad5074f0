// Sends a message to every active flowchart of the loaded scenes (blocks with a Message trigger
// of that name start), then continues.
//     {"type": "SendMessage", "message": "Open"}
#pragma once

#include <string>

#include "flowchart/command.h"

namespace flowchart {

class SendMessage : public Command {
public:
    std::string message;

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(CommandCheck& check) const override;
};

}  // namespace flowchart
