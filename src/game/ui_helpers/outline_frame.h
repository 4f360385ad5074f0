// A rectangle outline drawn over a UI rectangle: an amber band between two ink bands, so it reads
// on light and dark art alike and stays apart from an amber object inside it. It is made of plain
// strips and never takes the pointer.
#pragma once

#include <string>

#include "engine/math.h"

namespace engine {
class GameObject;
class Transform;
}

namespace outline_frame {

// Canvas units of each band.
constexpr float kInkWidth = 6;
constexpr float kAmberWidth = 12;

// A frame stretched over `parent`'s rectangle, `margin` canvas units outside it.
engine::GameObject* Around(engine::Transform* parent, const std::string& name, float margin);

// A frame under `parent` at the rectangle with lower-left corner `min` and upper-right `max`, in
// `parent`'s local units, `margin` units outside it.
engine::GameObject* At(engine::Transform* parent, const std::string& name, engine::Vector2 min, engine::Vector2 max,
                       float margin);

}  // namespace outline_frame
