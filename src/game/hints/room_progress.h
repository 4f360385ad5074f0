// What the player has done in the room in play, as far as its hints' steps go: every condition of
// the room's steps (tip_steps.h) is looked at each frame and, once it has held, stays held for the
// rest of the visit (a close-up opened and closed again, a key taken and used up).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/hints/tip_steps.h"

namespace engine {
class GameObject;
}
namespace flowchart {
class Flowchart;
}

class RoomProgress {
public:
    // Starts a visit: the room's hints in list order, the room's root objects; conditions whose
    // place is in `skip` (they failed the room's load check) are left out.
    void Begin(const std::vector<int>& tipIds, const TipSteps& steps,
               const std::vector<engine::GameObject*>& roots, const std::set<std::string>& skip);
    // Ends the visit: nothing is done.
    void Clear();
    // Latches every condition that holds now.
    void Poll();
    // How many of the room's hints, from the first, are done: all up to the last one whose
    // conditions have all held (a step done marks the ones before it done too).
    int DoneCount() const;

private:
    struct Condition {
        const TipStep* step = nullptr;
        engine::Ref<engine::GameObject> object;       // Shown, Hidden, Picture
        engine::Ref<flowchart::Flowchart> story;      // Var
        bool held = false;
    };
    struct Hint {
        std::vector<Condition> conditions;  // empty: done with the next step
    };
    bool Holds(Condition& c) const;

    std::vector<Hint> hints_;
    std::set<int> inBar_, takenEver_;
    bool pending_ = false;  // some condition has not held yet
};
