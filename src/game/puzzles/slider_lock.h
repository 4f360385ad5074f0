// The slider lock: sliders whose values, read as whole numbers one after another, must spell
// TrueNum. Every change of a slider runs the check; the lock is silent.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Slider;
}
namespace flowchart {
class Flowchart;
}
class SliderBt;

class SliderSuoMgr : public engine::MonoBehaviour {
public:
    engine::Ref<flowchart::Flowchart> Flowchart;
    // The story's boolean set on success.
    std::string FcBoolean;
    // The code, e.g. "307".
    std::string TrueNum;
    // What the sliders read at the last check; empty after a check that failed.
    std::string CurrNum;
    // Every active SliderBt on this object and below, in hierarchy order, taken when first enabled.
    std::vector<engine::Ref<SliderBt>> _sliders;

    // Reads the sliders into CurrNum and sets FcBoolean when they spell TrueNum. Does nothing
    // while the sliders are still being set up.
    void MatchNormalOrder();

protected:
    void OnEnable() override;

private:
    bool collected_ = false;
};

class SliderBt : public engine::MonoBehaviour {
public:
    // The slider on this object, taken when first enabled.
    engine::Ref<engine::Slider> Slider;
    // The slider's starting value.
    float CurrValue = 0;
    // The value this slider should show (a note for level designers; the check reads TrueNum).
    float TrueValue = 0;
    engine::Ref<::SliderSuoMgr> SliderSuoMgr;

    // Bound to the slider's value-changed event.
    void OnSliderValueChange();
    // Set up (slider taken, starting value shown).
    bool IsReady() const { return ready_; }

protected:
    void OnEnable() override;

private:
    bool ready_ = false;
    bool settingUp_ = false;
};
