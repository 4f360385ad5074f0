// The base of components that edit the mesh of the graphic on their object after it is built
// (mirroring, character spacing). Enabling or disabling an effect rebuilds the graphic; an effect
// whose settings change calls graphic()->SetVerticesDirty().
#pragma once

#include "engine/component.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Behaviour {
public:
    // Edits the mesh in place; runs only while the effect is active and enabled.
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    // The graphic on the same object, or null.
    Graphic* graphic() const;

protected:
    // Subclasses overriding these call the base so that the graphic is rebuilt.
    void OnBecameActive() override;
    void OnBecameInactive() override;
};

}  // namespace engine
