/*
 * Checks a group of sliders against a code. Each SliderBt sets its starting value when enabled and
 * afterwards passes changes to SliderSuoMgr, which rereads all its sliders rather than only the
 * moved one.
 */
#include "game/puzzles/slider_lock.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/slider.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/lock_support.h"

void SliderSuoMgr::OnEnable() {
    if (collected_) return;
    collected_ = true;
    _sliders.clear();
    for (SliderBt* s : GetComponentsInChildren<SliderBt>()) _sliders.emplace_back(s);
}

void SliderSuoMgr::MatchNormalOrder() {
    // Starting values are set as the sliders come up, perhaps before this lock has found them.
    if (!collected_ || _sliders.empty()) return;
    for (auto& s : _sliders)
        if (!s || !s->IsReady()) return;
    CurrNum.clear();
    // No separator is added: 3, 0 and 7 give "307", and 12 and 3 read the same as 1 and 23.
    for (auto& s : _sliders) CurrNum += locks::WholeNumber(s->Slider->value());
    if (CurrNum == TrueNum) locks::ReportSuccess(Flowchart.Get(), FcBoolean, "SliderSuoMgr \"" + name() + "\"");
    else CurrNum.clear();
}

void SliderBt::OnEnable() {
    if (ready_) return;
    Slider = GetComponent<engine::Slider>();
    if (!Slider) {
        engine::Debug::LogError("puzzles", "SliderBt \"" + name() + "\" has no Slider on its object");
        return;
    }
    // A value-changed event raised by set_value must not start a check, so settingUp_ covers the
    // call and ready_ follows last.
    settingUp_ = true;
    Slider->set_value(CurrValue);
    settingUp_ = false;
    ready_ = true;
}

void SliderBt::OnSliderValueChange() {
    if (settingUp_ || !ready_) return;
    if (!SliderSuoMgr) {
        engine::Debug::LogError("puzzles", "SliderBt \"" + name() + "\": no SliderSuoMgr");
        return;
    }
    SliderSuoMgr->MatchNormalOrder();
}
