/*
 * Walks from the object up through its parents looking for a faded-out group, then checks the
 * object's own graphic.
 */
#include "engine/ui/visibility.h"

#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

bool ShowsOnScreen(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const GameObject* g = &go; g; g = g->Parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (group && group->enabled()) {
            if (group->alpha() <= 0) return false;
            // Tested after this group's own alpha, so only the groups above it are skipped.
            if (group->ignoreParentGroups()) break;
        }
    }
    auto* graphic = go.GetComponent<Graphic>();
    return !graphic || !graphic->enabled() || graphic->color().a > 0;
}

}  // namespace engine
