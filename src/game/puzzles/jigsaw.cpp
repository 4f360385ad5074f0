/*
 * Gathers the tiles below the puzzle's root once, then after each click in the rotating form tests
 * whether they all stand upright. A click turns the tile before it calls the manager, and the
 * manager collects upright tiles into _matchPinTus, whose size against pinTus_ decides success.
 * Tiles must therefore be gathered by OnEnable before a click can count.
 */
#include "game/puzzles/jigsaw.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "flowchart/flowchart.h"
#include "game/core/game_facade.h"
#include "game/puzzles/lock_support.h"

void PinTu::OnClickPt() {
    ::PinTuMgr* mgr = PinTuMgr.Get();
    if (!mgr) {
        engine::Debug::LogError("puzzles", "the tile \"" + name() + "\" has no PinTuMgr; the click is dropped");
        return;
    }
    // The exchanging form leaves here, before any turn or sound.
    if (mgr->PinTuType != ::PinTuType::Rotate) return;
    transform()->Rotate(mgr->Degrees);
    mgr->MatchTrueOrder();
}

void PinTuMgr::OnEnable() {
    // Without this flag a second activation would append every tile again.
    if (setUp_) return;
    setUp_ = true;
    for (PinTu* tile : GetComponentsInChildren<PinTu>()) pinTus_.emplace_back(tile);
    if (SpritesPath.size() < pinTus_.size())
        engine::Debug::LogWarning("puzzles", "the jigsaw \"" + name() + "\" has " + std::to_string(pinTus_.size()) +
                                                 " tiles but only " + std::to_string(SpritesPath.size()) +
                                                 " pictures; the positions without one have no picture");
    // Both sizes bound the loop: nine tiles with seven pictures fill positions 0 to 6, and surplus
    // pictures are ignored.
    for (size_t k = 0; k < pinTus_.size() && k < SpritesPath.size(); ++k)
        pinTuDict_[static_cast<PtPosType>(k)] = SpritesPath[k];
}

bool PinTuMgr::IsUpright(const PinTu& tile) {
    const float z = tile.transform()->localEulerZ();
    return z >= 0 && z < 1;
}

void PinTuMgr::MatchTrueOrder() {
    locks::PlaySound("AnNiu1Clip");
    if (PinTuType == ::PinTuType::ExChange) return;
    MatchRotaeOrder();
    MatchNormalOrder();
}

void PinTuMgr::MatchRotaeOrder() {
    _matchPinTus.clear();
    for (auto& tile : pinTus_) {
        // One tile that is missing or off already rules out success, so the walk can stop.
        if (!tile || !IsUpright(*tile)) break;
        _matchPinTus.push_back(tile);
    }
}

void PinTuMgr::MatchNormalOrder() {
    // With nine tiles and the fourth one turned, three were collected, and 3 against 9 fails.
    if (_matchPinTus.size() != pinTus_.size()) {
        _matchPinTus.clear();
        return;
    }
    if (GameFacade* game = GameFacade::Instance()) game->SetIsAllTrueMatch(Flowchart.Get());
}
