/*
 * Holds a group's settings and reports real changes to the UI system, then answers whether the
 * groups above an object permit interaction. Setters mark the groups changed, while activating or
 * deactivating a group marks the order changed.
 */
#include "engine/ui/canvas_group.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
void GroupsChanged() {
    // Lets the setters run while no engine is current.
    if (Engine::HasCurrent()) Engine::Current().ui().MarkGroupsChanged();
}
}  // namespace

void CanvasGroup::set_alpha(float a) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 reports nothing.
    a = Mathf::Clamp01(a);
    if (alpha_ == a) return;
    alpha_ = a;
    GroupsChanged();
}

void CanvasGroup::set_interactable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    GroupsChanged();
}

void CanvasGroup::set_blocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    GroupsChanged();
}

void CanvasGroup::set_ignoreParentGroups(bool on) {
    if (ignoreParentGroups_ == on) return;
    ignoreParentGroups_ = on;
    GroupsChanged();
}

void CanvasGroup::OnBecameActive() { Engine::Current().ui().MarkOrderChanged(); }
void CanvasGroup::OnBecameInactive() { Engine::Current().ui().MarkOrderChanged(); }

bool GroupsAllowInteraction(const GameObject* go) {
    for (; go; go = go->Parent()) {
        bool stop = false;
        for (const auto& c : go->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->IsAlive() || !g->isActiveAndEnabled()) continue;
            if (!g->interactable()) return false;
            // The walk stops only after the object's remaining groups are checked, so another
            // group beside this one can still refuse. Groups on higher objects are then not
            // consulted.
            stop = stop || g->ignoreParentGroups();
        }
        if (stop) return true;
    }
    return true;
}

}  // namespace engine
