#include "engine/ui/ui_system.h"

#include "engine/input.h"
#include "engine/render_list.h"

namespace engine {

class EventSystem {};

UISystem::UISystem() : eventSystem_(std::make_unique<EventSystem>()) {}
UISystem::~UISystem() = default;
void UISystem::ProcessInput(const InputState&) {}
bool UISystem::Rebuild() { return false; }
void UISystem::BuildRenderList(RenderList&) {}
void UISystem::AddCanvas(Canvas* c) { canvases_.push_back(c); }
void UISystem::RemoveCanvas(Canvas*) {}

}  // namespace engine
