/*
 * Describes the component types to the registry by name and base class, with the camera's editable
 * fields, then hands over to the UI's own registration.
 */
#include "engine/register_engine_types.h"

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& r) {
    // Each base is registered ahead of the types that name it: Component, then Behaviour, then
    // Camera.
    r.Register<Component>("Component");
    r.Register<Behaviour, Component>("Behaviour").NotPlaceable();
    r.Register<MonoBehaviour, Behaviour>("MonoBehaviour").NotPlaceable();
    r.Register<Transform, Component>("Transform").NotPlaceable();
    r.Register<RectTransform, Transform>("RectTransform").NotPlaceable();
    r.Register<Camera, Behaviour>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize, "Half the visible height in world units")
        .Field("isMainCamera", &Camera::isMainCamera)
        .Field("backgroundColor", &Camera::backgroundColor);
    RegisterUITypes(r);
}

}  // namespace engine
