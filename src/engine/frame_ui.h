// The UI system as the engine's frame sees it: the engine runs it at its steps of the frame
// (pointer events at step 2, rebuild and draw list at step 6) and tells it when the drawing order
// changed, without knowing the UI's types. engine/ui/ui_system.h implements it, and MakeFrameUI
// (defined there) makes the engine's one, so that the engine's core includes nothing of its UI.
#pragma once

#include <memory>

namespace engine {

class InputState;
struct RenderList;

class FrameUI {
public:
    virtual ~FrameUI() = default;
    virtual void ProcessInput(const InputState& input) = 0;
    virtual bool Rebuild() = 0;
    virtual void BuildRenderList(RenderList& out) = 0;
    // Something changed the drawing order (a graphic came or went, a sibling moved).
    virtual void MarkOrderChanged() = 0;
};

// The engine's UI system (engine/ui/ui_system.cpp).
std::unique_ptr<FrameUI> MakeFrameUI();

}  // namespace engine
