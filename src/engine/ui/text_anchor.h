// Where content sits inside a rectangle: row (upper, middle, lower) times column (left, centre,
// right). value / 3 is the row, value % 3 the column.
#pragma once

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace engine
