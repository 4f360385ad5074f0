/*
 * Collects the button presses of a sequence lock and tells the story when they spell the code. A
 * click goes from XianHouBt to MatchNormalOrder, which extends CurrNum and compares it with the
 * start of TrueNum; the button then changes its picture.
 */
#include "game/puzzles/sequence_lock.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/lock_support.h"

void XianHouSuoMgr::OnEnable() {
    if (collected_) return;
    collected_ = true;
    _xianHouBts.clear();
    for (XianHouBt* b : GetComponentsInChildren<XianHouBt>()) _xianHouBts.emplace_back(b);
}

void XianHouSuoMgr::Restart(const std::string& num) { CurrNum = num == TrueFirstNum ? TrueFirstNum : ""; }

void XianHouSuoMgr::MatchNormalOrder(const std::string& num) {
    locks::PlayClickSound();
    CurrNum += num;
    // After a success CurrNum still holds the whole code, so the next press overruns it: with
    // "123" solved and TrueFirstNum "1", pressing 1 gives "1231" and begins again at "1".
    if (CurrNum.size() > TrueNum.size()) Restart(num);
    if (TrueNum.compare(0, CurrNum.size(), CurrNum) != 0) Restart(num);
    else if (CurrNum == TrueNum) locks::ReportSuccess(Flowchart.Get(), FcBoolean, "XianHouSuoMgr \"" + name() + "\"");
}

void XianHouSuoMgr::OnClickResetBt() {
    for (auto& b : _xianHouBts)
        if (b) b->SetSprite(b->OriSprite());
}

void XianHouBt::OnEnable() {
    // A second run after a press would take ChangeSprite for the first picture.
    if (taken_) return;
    taken_ = true;
    _img = GetComponent<engine::Image>();
    if (_img) _oriSprite = _img->sprite();
    else engine::Debug::LogError("puzzles", "XianHouBt \"" + name() + "\" has no Image on its object");
}

void XianHouBt::OnClickXianHouBt() {
    if (!XianHouSuoMgr) {
        engine::Debug::LogError("puzzles", "XianHouBt \"" + name() + "\": no XianHouSuoMgr");
        return;
    }
    XianHouSuoMgr->MatchNormalOrder(num);
    if (ChangeSprite) SetSprite(ChangeSprite);
}

void XianHouBt::SetSprite(const std::shared_ptr<engine::Sprite>& s) {
    if (!_img) return;
    _img->set_sprite(s);
    _img->SetNativeSize();
}
