// Small components placed on scene objects: a back button kept at a fixed offset from the
// canvas, objects hidden at start, graphics that ignore clicks.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Places its button at a horizontal offset from the anchor of the scene's "Canvas", keeping its
// height, whatever the layout of the room it stands in.
class Return_Bt : public engine::MonoBehaviour {
public:
    float Xoffset = 0;
    float Yoffset = 0;

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> _canvas;
    engine::Ref<engine::Transform> parentTran;
};

// At start: its images turn transparent and ignore clicks, and its object is deactivated.
class HideSceneObjectScript : public engine::MonoBehaviour {
protected:
    void Start() override;
};

// At start: every graphic on its own object (not below) stops catching the pointer.
class HideRaycastScript : public engine::MonoBehaviour {
protected:
    void Start() override;
};
