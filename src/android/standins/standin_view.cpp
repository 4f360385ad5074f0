#include "android/standins/standin_view.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace bridge::standins {

engine::GameObject* OverlayRoot(const std::string& name, int sortingOrder) {
    engine::GameObject* root = engine::GameObject::Create(name, true);
    root->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    engine::DontDestroyOnLoad(root);
    return root;
}

engine::GameObject* ModalRoot(const std::string& name, int sortingOrder) {
    // Ends presses in progress before the new canvas exists, so the game is not left with a press
    // whose release goes to the modal view.
    engine::EventSystem::current().CancelPresses();
    return OverlayRoot(name, sortingOrder);
}

engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max) {
    engine::GameObject* go = engine::GameObject::Create(name, parent, true);
    auto* rt = go->rectTransform();
    rt->set_anchorMin(min);
    rt->set_anchorMax(max);
    // With no extra size and no offset the box matches its anchors exactly: 0.1 to 0.9 in a parent
    // 1000 wide spans 100 to 900.
    rt->set_sizeDelta({0, 0});
    rt->set_anchoredPosition({0, 0});
    return go;
}

engine::GameObject* FilledBox(const char* name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                              engine::Color color) {
    engine::GameObject* go = Box(name, parent, min, max);
    go->AddComponent<engine::Image>()->set_color(color);
    return go;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
    auto* t = go->AddComponent<engine::Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_alignment(engine::TextAnchor::MiddleCenter);
    t->set_color(color);
    // The text lies over its button, so it must let the pointer through for the button to receive
    // the press.
    t->set_raycastTarget(false);
    return t;
}

void LabelledButton(const char* name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                    const std::string& label, int size, std::function<void()> onClick) {
    engine::GameObject* b = FilledBox(name, parent, min, max, {0.85f, 0.87f, 0.9f, 1});
    b->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    Label(Box("Label", b->transform(), {0, 0}, {1, 1}), label, size);
}

// A height of 1920 gives 40; a height of 480 would give 10 and is raised to 12.
int TextUnit() { return std::max(12, engine::Screen::height() / 48); }

}  // namespace bridge::standins
