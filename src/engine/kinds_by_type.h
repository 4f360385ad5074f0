// What a component's type is found to be (which bases it has, say), worked out once for each
// type: for questions asked of every component in a hot loop, where a cast that searches the
// type's bases costs too much. The types met lately are answered from a small table by the
// type's address, the others from the table of every type met. One thread at a time.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/component.h"

namespace engine {

template <class Kinds>
class KindsByType {
public:
    // `workOut(c)` answers the kinds of a type met for the first time.
    template <class WorkOut>
    const Kinds& Of(const Component& c, WorkOut workOut) {
        const std::type_info* type = &typeid(c);
        Recent& slot = recent_[(reinterpret_cast<uintptr_t>(type) >> 3) % kRecent];
        if (slot.type == type) return *slot.kinds;
        auto [it, added] = known_.try_emplace(type);
        if (added) it->second = workOut(c);
        slot = {type, &it->second};
        return it->second;
    }

private:
    static constexpr size_t kRecent = 256;
    struct Recent {
        const std::type_info* type = nullptr;
        const Kinds* kinds = nullptr;
    };
    Recent recent_[kRecent];
    std::unordered_map<const std::type_info*, Kinds> known_;  // its elements never move
};

}  // namespace engine
