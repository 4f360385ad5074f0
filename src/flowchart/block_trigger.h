// What starts a block by itself: the game starting, a click on an object, a boolean variable
// becoming true, or a flowchart message.
//
// Scene-file form (a block's "trigger"):
//     {"type": "GameStarted"}
//     {"type": "Clicked", "target": {"ref": "doorButton"}}   the target has a click source
//     {"type": "VariableTrue", "variable": "IsCanTri"}
//     {"type": "Message", "message": "Open"}
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/object.h"

namespace flowchart {

enum class TriggerKind { None, GameStarted, Clicked, VariableTrue, Message };

struct BlockTrigger {
    TriggerKind kind = TriggerKind::None;
    engine::Ref<engine::GameObject> target;  // Clicked: the object whose click source starts the block
    std::string variable;                    // VariableTrue: the boolean variable
    std::string message;                     // Message: the message name

    // "game started", "clicked \"Door\"", "IsCanTri becomes true", "message \"Open\"".
    std::string Describe() const;
};

}  // namespace flowchart
