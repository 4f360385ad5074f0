// Whether an object shows on screen: active, under no faded-out group, its own graphic not
// transparent. What a player sees, for the walkthroughs' checks and the hints' room steps.
#pragma once

namespace engine {

class GameObject;

bool ShowsOnScreen(const GameObject& go);

}  // namespace engine
