// The UI's per-frame work, called by the engine: pointer events at step 2 of the frame, layout
// and mesh rebuilds at step 6, and the draw list for the backend.
#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class Canvas;
class Graphic;
class InputState;
class EventSystem;
struct RenderList;

class UISystem {
public:
    UISystem();
    ~UISystem();

    // Raycasts the pointer and dispatches down, up, click, drag, enter and exit.
    void ProcessInput(const InputState& input);
    // Rebuilds what was marked changed: canvas sizes, layouts, graphic meshes (with their mesh
    // effects). Answers whether anything was rebuilt.
    bool Rebuild();
    // Every visible graphic's triangles in drawing order, in screen pixels.
    void BuildRenderList(RenderList& out);

    EventSystem& eventSystem() { return *eventSystem_; }

    // Canvases register themselves while active.
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // Something changed the drawing order (a graphic came or went, a sibling moved).
    void MarkOrderChanged() { orderChanged_ = true; }
    void MarkChanged() { changed_ = true; }

private:
    std::unique_ptr<EventSystem> eventSystem_;
    std::vector<Canvas*> canvases_;
    bool orderChanged_ = true;
    bool changed_ = true;
};

}  // namespace engine
