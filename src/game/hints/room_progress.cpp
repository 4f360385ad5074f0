/*
 * Tracks which conditions of a room's hint steps have been met during one visit. Begin ties each
 * step to an object or flowchart of the room and takes a first Poll; each later Poll refreshes the
 * item sets and latches what Holds reports, and DoneCount reads only those latches. Conditions
 * keep pointers to the steps handed to Begin, so those steps must stay in place until Clear or the
 * next Begin.
 */
#include "game/hints/room_progress.h"

#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/visibility.h"
#include "flowchart/flowchart.h"
#include "game/inventory/inventory.h"
#include "game/inventory/item_base.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"

namespace {

// Splits at the first slash: "A/B/C" looks for a root "A" and then for "B/C" beneath it. The first
// root with the right name decides, so a failed search below it gives null without trying a later
// root of the same name.
engine::GameObject* FindInRoom(const std::vector<engine::GameObject*>& roots, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* root : roots) {
        if (!root || root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
        return nullptr;
    }
    return nullptr;
}


}  // namespace

void RoomProgress::Begin(const std::vector<int>& tipIds, const TipSteps& steps,
                         const std::vector<engine::GameObject*>& roots, const std::set<std::string>& skip) {
    Clear();
    std::vector<flowchart::Flowchart*> stories;
    for (engine::GameObject* root : roots)
        if (root)
            for (auto* f : root->GetComponentsInChildren<flowchart::Flowchart>(true)) stories.push_back(f);
    for (int id : tipIds) {
        Hint hint;
        for (const TipStep& step : steps.Of(id)) {
            if (skip.count(step.place)) continue;
            Condition c;
            c.step = &step;
            if (step.kind == TipStep::Kind::Var) {
                // The first flowchart that has the variable is used, in root order. If none has
                // it, story stays empty and the condition cannot hold.
                for (auto* f : stories)
                    if (f->HasVariable(step.name)) {
                        c.story = f;
                        break;
                    }
            } else if (step.kind != TipStep::Kind::Taken && step.kind != TipStep::Kind::Used) {
                c.object = FindInRoom(roots, step.name);
            }
            hint.conditions.push_back(std::move(c));
        }
        // A hint left without conditions is still added, so that positions in hints_ match the
        // list order DoneCount counts in.
        hints_.push_back(std::move(hint));
    }
    // Poll returns at once unless this is set, so it must come before the first look.
    pending_ = true;
    Poll();
}

void RoomProgress::Clear() {
    hints_.clear();
    inBar_.clear();
    takenEver_.clear();
    pending_ = false;
}

bool RoomProgress::Holds(Condition& c) const {
    using K = TipStep::Kind;
    switch (c.step->kind) {
        case K::Var: return c.story.Get() && c.story->GetBooleanVariable(c.step->name);
        case K::Taken: return inBar_.count(c.step->item) > 0;
        // Needs the item to have been seen in the bar by an earlier poll and to be absent now.
        case K::Used: return takenEver_.count(c.step->item) && !inBar_.count(c.step->item);
        case K::Shown: return c.object.Get() && engine::ShowsOnScreen(*c.object.Get());
        // An object that was not found, or is gone, counts as hidden.
        case K::Hidden: return !c.object.Get() || !engine::ShowsOnScreen(*c.object.Get());
        case K::Picture: {
            auto* image = c.object.Get() ? c.object->GetComponent<engine::Image>() : nullptr;
            std::shared_ptr<engine::Sprite> sprite = image ? image->sprite() : nullptr;
            return sprite && sprite->sheetPath + ":" + sprite->name == c.step->sprite;
        }
    }
    return false;
}

void RoomProgress::Poll() {
    if (!pending_) return;
    inBar_.clear();
    if (ItemInventoryTab* bar = ItemInventoryTab::Instance())
        for (auto& ref : bar->SlotArry) {
            Slot* slot = ref.Get();
            if (!slot || slot->transform()->childCount() == 0) continue;
            auto* view = slot->transform()->GetChild(0)->gameObject()->GetComponent<UIItem>();
            if (view && view->Item()) inBar_.insert(view->Item()->ID());
        }
    // Must come before the conditions are tested, because Used compares both sets. Unlike inBar_,
    // this set only grows until Clear.
    takenEver_.insert(inBar_.begin(), inBar_.end());
    pending_ = false;
    for (Hint& hint : hints_)
        for (Condition& c : hint.conditions) {
            if (!c.held) c.held = Holds(c);
            // Once every condition has held this stays false, and further polls return at their
            // first line.
            pending_ = pending_ || !c.held;
        }
}

int RoomProgress::DoneCount() const {
    int done = 0;
    for (std::size_t i = 0; i < hints_.size(); ++i) {
        const auto& conditions = hints_[i].conditions;
        // A hint without conditions cannot raise the count itself; it is covered when a later one
        // is done. If only the first and third of three hints have held, the result is 3.
        if (conditions.empty()) continue;
        bool all = true;
        for (const Condition& c : conditions) all = all && c.held;
        if (all) done = static_cast<int>(i) + 1;
    }
    return done;
}
