// The "blocks" field of a flowchart, in scene files:
//     [{"name": "Start", "trigger": {"type": "GameStarted"},
//       "commands": [{"type": "SetVariable", "variable": "Opened", "value": true}, ...]}, ...]
// Each command becomes a component on the flowchart's object (read like any other component).
// A block needs a unique name; if / else-if / else / end must nest.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/field_codec.h"

namespace flowchart {

class Block;
class Flowchart;

struct BlockList {
    explicit BlockList(Flowchart& owner);
    ~BlockList();
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;

    Flowchart& owner;
    std::vector<std::unique_ptr<Block>> items;

    static constexpr const char* kFieldTypeName = "Block[]";
    static void ReadField(BlockList& list, const nlohmann::json& j, engine::LoadContext& ctx);
    static nlohmann::json WriteField(const BlockList& list);

private:
    static void ReadCommands(Block& block, const nlohmann::json& j, engine::LoadContext& ctx);
};

}  // namespace flowchart
