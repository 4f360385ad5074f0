// What a player's future in a room depends on, folded into a key: the active and visible flags,
// colours, pictures, texts and (rounded) positions and turns of the room's objects and of the
// inventory bar, the values of every component's plain fields (lock pieces' values), flowchart
// variables, the bar's items and the picked one, and which declared locks have had their
// solution played. Two states with the same key are one state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace solve {

struct StateKey {
    uint64_t a = 0, b = 0;
    bool operator==(const StateKey&) const = default;
};

struct StateKeyHash {
    size_t operator()(const StateKey& k) const { return static_cast<size_t>(k.a ^ (k.b * 0x9E3779B97F4A7C15ull)); }
};

// The state's description as text (what the key is made of; also for debugging a search).
std::string DescribeState(engine::Engine& engine, const std::vector<bool>& locksPlayed);
StateKey KeyOf(const std::string& description);

}  // namespace solve
