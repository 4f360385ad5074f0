/*
 * Marks the vertices of the graphic on the same object dirty when an effect becomes active or
 * inactive; without a graphic nothing happens.
 */
#include "engine/ui/mesh_effect.h"

#include "engine/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnBecameActive() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnBecameInactive() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace engine
