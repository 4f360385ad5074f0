/*
 * Turns a clock hand by its step on each click and then compares all the hands with their targets.
 * The hand changes its own transform first and calls the manager second, so the check sees the new
 * angle. The result goes to the story through GameFacade.
 */
#include "game/puzzles/clock_lock.h"

#include "engine/log.h"
#include "engine/transform.h"
#include "flowchart/flowchart.h"
#include "game/core/game_facade.h"
#include "game/puzzles/lock_support.h"

namespace {

// A hand is on target when both angles, read in [0, 360), round to the same whole degree.
bool OnTarget(const ZhenEvent& hand) {
    // A second hand or a hand without a target never matches, which keeps the whole clock from
    // succeeding.
    if (hand.ZhenType == ZhenType::MiaoZhen || !hand.TrueRotate) return false;
    // For example 89.6 and 90.4 both round to 90 and match, while 90.4 and 90.6 do not.
    return locks::WholeNumber(hand.transform()->localEulerZ()) == locks::WholeNumber(hand.TrueRotate->localEulerZ());
}

}  // namespace

void ZhenEvent::OnZhenClick() {
    transform()->Rotate(Degrees);
    if (!ZhongMgr) {
        engine::Debug::LogError("puzzles", "ZhenEvent \"" + name() + "\": no ZhongMgr");
        return;
    }
    ZhongMgr->TrueOrder();
}

void ZhongMgr::OnEnable() {
    // OnEnable runs at every activation; the flag limits the clearing to the first.
    if (created_) return;
    created_ = true;
    MatchZhens.clear();
}

void ZhongMgr::TrueOrder() {
    locks::PlayClickSound();
    MatchZhens.clear();
    for (auto& hand : ZhenEvents)
        if (hand && OnTarget(*hand)) MatchZhens.push_back(hand);
    if (MatchZhens.size() != ZhenEvents.size()) {
        MatchZhens.clear();
        return;
    }
    GameFacade* game = GameFacade::Instance();
    if (!Flowchart) engine::Debug::LogError("puzzles", "ZhongMgr \"" + name() + "\": no Flowchart to tell \"IsAllTrueMatch\"");
    else if (game) game->SetIsAllTrueMatch(Flowchart.Get());
}

