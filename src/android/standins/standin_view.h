// Building blocks of the stand-ins' views drawn in the game's own window: a canvas of its own
// over the game, boxes placed by anchors (fractions of the parent), labels and buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/ui/text.h"

namespace bridge::standins {

// A root object kept across scene loads, with a canvas drawn at `sortingOrder`.
engine::GameObject* OverlayRoot(const std::string& name, int sortingOrder);
// The same for a screen that takes the pointer from the game (a question, a dialog, a full-screen
// advert): a press or drag in progress in the game ends as it opens.
engine::GameObject* ModalRoot(const std::string& name, int sortingOrder);
// A child filling the anchors `min`..`max` of its parent.
engine::GameObject* Box(const char* name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max);
engine::GameObject* FilledBox(const char* name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                              engine::Color color);
engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color = {0.1f, 0.1f, 0.1f, 1});
void LabelledButton(const char* name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                    const std::string& label, int size, std::function<void()> onClick);
// The text size that suits the screen.
int TextUnit();

}  // namespace bridge::standins
