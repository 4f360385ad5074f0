/*
 * Finds the main camera and converts between world units and screen pixels. Both conversions use
 * only the camera's position and the scale from UnitsPerPixel; its rotation plays no part.
 */
#include "engine/camera.h"

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Camera* Camera::main() {
    Engine& engine = Engine::Current();
    // The active scene comes first, so its camera wins over one in the persistent scene.
    for (Scene* scene : {engine.activeScene(), engine.persistentScene()})
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (!root->IsAlive()) continue;
            for (Camera* c : root->GetComponentsInChildren<Camera>())
                if (c->isMainCamera && c->enabled()) return c;
        }
    return nullptr;
}

// With size 5 and a height of 1920, 10 units span 1920 pixels, or 192 pixels a unit.
float Camera::UnitsPerPixel() const {
    int h = Screen::height();
    return h > 0 ? 2 * orthographicSize / static_cast<float>(h) : 0;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 cam = transform()->position();
    float ppu = 1 / UnitsPerPixel();
    return {(world.x - cam.x) * ppu + Screen::width() * 0.5f, (world.y - cam.y) * ppu + Screen::height() * 0.5f,
            world.z - cam.z};
}

// Inverse of WorldToScreenPoint; screen.z is the z offset from the camera, as that method returns
// it.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 cam = transform()->position();
    float upp = UnitsPerPixel();
    return {(screen.x - Screen::width() * 0.5f) * upp + cam.x, (screen.y - Screen::height() * 0.5f) * upp + cam.y,
            screen.z + cam.z};
}

}  // namespace engine
