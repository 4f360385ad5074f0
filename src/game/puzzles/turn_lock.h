// The turn lock: a combination dial. Two toggle buttons choose the direction, two step buttons
// turn the needle one or two positions; each turn writes the dial's new position into the next
// empty display slot. The slots are the pieces of a pattern lock in mode ShunNi, whose manager
// moves the dial position (TuXingSuoManager::MatchShunNiOrder) and checks the combination.
//
// Positions, clockwise: One .. Svene (0 .. 6), then the blank None (11), then One again. A slot is
// empty while its value is All.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Transform;
}  // namespace engine

class TuXingSuoManager;

class ShunNiSuo_Panel : public engine::MonoBehaviour {
public:
    // Bound to the clockwise and counter-clockwise buttons.
    void OnClickShun_Bt();
    void OnClickNi_Bt();
    // Bound to the step buttons with their step count, 1 or 2 (other counts are refused).
    void OnClickJia_Bt(int num);
    // Bound to the reset button with the manager's OnClickReset_Bt: the needle back to its start.
    void OnClickResrt();

    // Editor settings.
    engine::Ref<::TuXingSuoManager> TuXingSuoManager;
    engine::Ref<engine::Image> Shun;
    engine::Ref<engine::Image> Ni;
    std::shared_ptr<engine::Sprite> Shun_On;
    std::shared_ptr<engine::Sprite> Shun_OFF;
    std::shared_ptr<engine::Sprite> Ni_On;
    std::shared_ptr<engine::Sprite> Ni_Off;
    engine::Ref<engine::Button> Jian1;
    engine::Ref<engine::Button> Jian2;
    engine::Ref<engine::Transform> Zhen;
    float Degrees = 45;

    // The chosen direction: 0 none yet, 1 clockwise, 2 counter-clockwise.
    int IsShun = 0;
};
