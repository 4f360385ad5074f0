// What a command's load check works with: its flowchart, and a way to report a problem at one of
// the command's fields (the loader lists it with the file and the JSON pointer).
#pragma once

#include <initializer_list>
#include <string>

#include "engine/load_context.h"
#include "flowchart/variable.h"

namespace flowchart {

class Command;
class Flowchart;

class CommandCheck {
public:
    CommandCheck(const Flowchart& chart, const Command& command, engine::LoadContext& ctx);

    const Flowchart& flowchart() const { return flowchart_; }
    // Reports when the flowchart declares no variable of this name, or one of a type not in
    // `accepted` (any type when empty).
    void RequireVariable(const std::string& field, const std::string& name,
                         std::initializer_list<VariableType> accepted = {});
    void Problem(const std::string& field, const std::string& message);
    // Something that runs harmlessly (the command does nothing) but was probably not meant.
    void Warning(const std::string& field, const std::string& message);

private:
    std::string Describe(const std::string& message) const;
    std::string Place(const std::string& field) const;
    const Flowchart& flowchart_;
    const Command& command_;
    engine::LoadContext& ctx_;
};

}  // namespace flowchart
