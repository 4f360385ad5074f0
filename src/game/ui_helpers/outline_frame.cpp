/*
 * Builds a rectangular outline from twelve image strips, three nested bands on each of four edges.
 * Both public functions first make the frame object with its strips and then place and size it.
 * That order works because the strips are anchored to the frame's edges and follow its final size.
 */
#include "game/ui_helpers/outline_frame.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace outline_frame {
namespace {

// Channels are hex bytes divided by 255 to give the range 0 to 1: 0xE0 is 224, about 0.88.
constexpr engine::Color kInk{0x23 / 255.f, 0x30 / 255.f, 0x3F / 255.f, 1};
constexpr engine::Color kAmber{0xE0 / 255.f, 0xA5 / 255.f, 0x48 / 255.f, 1};

// One plain strip along an edge of the frame: anchored to that edge, `inset` units in from it.
void Strip(engine::Transform* frame, int edge, float inset, float width, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create("Edge", frame, true);
    engine::RectTransform* r = go->rectTransform();
    // Edges: 0 left, 1 right, 2 bottom, 3 top. A side strip spans the frame's height less the
    // insets, so the bands meet at the corners without overlapping.
    bool vertical = edge < 2;
    bool high = edge == 1 || edge == 3;
    // Both anchors share one coordinate across the strip, which pins it to its edge, and run from
    // 0 to 1 along it, which stretches it with the frame.
    engine::Vector2 aMin = vertical ? engine::Vector2{high ? 1.f : 0.f, 0} : engine::Vector2{0, high ? 1.f : 0.f};
    engine::Vector2 aMax = vertical ? engine::Vector2{high ? 1.f : 0.f, 1} : engine::Vector2{1, high ? 1.f : 0.f};
    r->set_anchorMin(aMin);
    r->set_anchorMax(aMax);
    r->set_pivot({0.5f, 0.5f});
    // The pivot is the strip's middle, so half the width is added. The amber band has inset 6 and
    // width 12: its centre lies 12 units in and it covers 6 to 18. The sign turns the offset
    // inwards on the right and top edges.
    float centre = (high ? -1.f : 1.f) * (inset + width / 2);
    r->set_anchoredPosition(vertical ? engine::Vector2{centre, 0} : engine::Vector2{0, centre});
    // Along the stretched axis the size is relative to the frame: an inset of 6 on a frame 100
    // high gives a strip of 88.
    r->set_sizeDelta(vertical ? engine::Vector2{width, -2 * inset} : engine::Vector2{-2 * inset, width});
    auto* image = go->AddComponent<engine::Image>();
    image->set_color(color);
    image->set_raycastTarget(false);
}

engine::GameObject* Make(engine::Transform* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent, true);
    for (int edge = 0; edge < 4; ++edge) {
        // The insets add up the bands already drawn, 0, 6 and 18, so the outline is 24 units
        // thick, all of it inside the frame's rectangle.
        Strip(go->transform(), edge, 0, kInkWidth, kInk);
        Strip(go->transform(), edge, kInkWidth, kAmberWidth, kAmber);
        Strip(go->transform(), edge, kInkWidth + kAmberWidth, kInkWidth, kInk);
    }
    return go;
}

}  // namespace

engine::GameObject* Around(engine::Transform* parent, const std::string& name, float margin) {
    engine::GameObject* go = Make(parent, name);
    engine::RectTransform* r = go->rectTransform();
    r->set_anchorMin({0, 0});
    r->set_anchorMax({1, 1});
    r->set_pivot({0.5f, 0.5f});
    r->set_anchoredPosition({0, 0});
    // With stretched anchors this is extra size: a margin of 10 adds 20 in each direction, 10 on
    // each side.
    r->set_sizeDelta({2 * margin, 2 * margin});
    return go;
}

engine::GameObject* At(engine::Transform* parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                       float margin) {
    engine::GameObject* go = Make(parent, name);
    engine::RectTransform* r = go->rectTransform();
    r->set_anchorMin({0.5f, 0.5f});
    r->set_anchorMax({0.5f, 0.5f});
    r->set_pivot({0.5f, 0.5f});
    // The position counts from the centre of the parent's rectangle. For min (-50, -20), max (150,
    // 80) and margin 10, the centre is (50, 30) and the size 220 by 120.
    r->set_anchoredPosition((min + max) * 0.5f);
    r->set_sizeDelta({max.x - min.x + 2 * margin, max.y - min.y + 2 * margin});
    return go;
}

}  // namespace outline_frame
