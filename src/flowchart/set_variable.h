// Sets a variable to a constant, adds a number to a numeric variable, or toggles a boolean.
//     {"type": "SetVariable", "variable": "Tries", "operation": "Add", "value": 1}
#pragma once

#include <string>

#include "flowchart/command.h"
#include "flowchart/variable.h"

namespace flowchart {

enum class SetOperation { Set, Add, Toggle };

class SetVariable : public Command {
public:
    std::string variable;
    SetOperation operation = SetOperation::Set;
    Literal value;  // unused by Toggle

    void OnEnter() override;
    std::string GetSummary() const override;
    engine::Color GetButtonColor() const override;
    void Validate(CommandCheck& check) const override;
};

}  // namespace flowchart
