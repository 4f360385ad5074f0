// The clock: hands that turn by a step on each click and must all point at their targets.
// Angles are compared as whole degrees read in [0, 360); success sets the story's
// "IsAllTrueMatch". Only hour and minute hands count, so a clock listing a second hand never opens.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Transform;
}
namespace flowchart {
class Flowchart;
}
class ZhongMgr;

enum class ZhenType : int { ShiZhen = 0, FenZhen = 1, MiaoZhen = 2 };

// One hand.
class ZhenEvent : public engine::MonoBehaviour {
public:
    ::ZhenType ZhenType = ::ZhenType::ShiZhen;
    // Its local z rotation is the hand's target.
    engine::Ref<engine::Transform> TrueRotate;
    engine::Ref<::ZhongMgr> ZhongMgr;
    // The turn per click, in degrees (negative turns clockwise).
    float Degrees = 0;

    // Bound to the hand's button: turns the hand by Degrees, then runs the clock's check.
    void OnZhenClick();
};

class ZhongMgr : public engine::MonoBehaviour {
public:
    // The hands (editor list).
    std::vector<engine::Ref<ZhenEvent>> ZhenEvents;
    // The hands found on target by the last check (emptied when it fails).
    std::vector<engine::Ref<ZhenEvent>> MatchZhens;
    engine::Ref<flowchart::Flowchart> Flowchart;

    // Plays "AnNiu3Clip" and checks every hand afresh.
    void TrueOrder();

protected:
    void OnEnable() override;

private:
    bool created_ = false;
};
