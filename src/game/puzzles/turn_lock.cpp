// The turn lock's buttons and the dial rules of its slots' manager.
#include "game/puzzles/turn_lock.h"

#include <string>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "game/puzzles/lock_support.h"
#include "game/puzzles/pattern_lock.h"

namespace {

// An IsShun of 0 means no direction yet, and OnClickJia_Bt then turns nothing.
constexpr int kShun = 1;
constexpr int kNi = 2;

// The first turn counts from the blank position: one step reaches One or Svene, two reach Two or
// Six.
TXType FirstTurn(int num, int isShun) {
    if (isShun == kShun) return num == 1 ? TXType::One : TXType::Two;
    return num == 1 ? TXType::Svene : TXType::Six;
}

// The ring is One to Svene, then None, then One again. None is 11 and not next to Svene's 6, so
// the crossings are spelled out; elsewhere adding works: Three (2) plus 2 is Five (4).
TXType ClockwiseFrom(TXType p, int num) {
    switch (p) {
        case TXType::Six: return num == 1 ? TXType::Svene : TXType::None;
        case TXType::Svene: return num == 1 ? TXType::None : TXType::One;
        case TXType::None: return num == 1 ? TXType::One : TXType::Two;
        default: return static_cast<TXType>(static_cast<int>(p) + num);
    }
}

// `max` is the position before None. With max Svene, one step back from None gives Svene and two
// give Six; two back from One pass None and reach Svene.
TXType CounterClockwiseFrom(TXType p, int num, TXType max) {
    switch (p) {
        case TXType::None: return num == 1 ? max : static_cast<TXType>(static_cast<int>(max) - 1);
        case TXType::Two: return num == 1 ? TXType::One : TXType::None;
        case TXType::One: return num == 1 ? TXType::None : max;
        default: return static_cast<TXType>(static_cast<int>(p) - num);
    }
}

bool IsStepCount(int num, const char* where) {
    if (num == 1 || num == 2) return true;
    engine::Debug::LogWarning("puzzles", std::string(where) + ": a step count is 1 or 2, not " + std::to_string(num));
    return false;
}

}  // namespace

void TuXingSuoManager::MatchShunNiOrder(int num, int isShun) {
    if (!IsStepCount(num, "MatchShunNiOrder")) return;
    if (isShun != kShun && isShun != kNi) {
        engine::Debug::LogWarning("puzzles", "MatchShunNiOrder: a direction is 1 (clockwise) or 2 "
                                             "(counter-clockwise), not " + std::to_string(isShun));
        return;
    }
    // Each turn fills the first slot still at All; with none left, _tempTxType stays as it was.
    TuXing* slot = nullptr;
    for (auto& piece : TuXings)
        if (piece && piece->CurrTxType == TXType::All) {
            slot = piece.Get();
            break;
        }
    if (!slot) return;
    // _tempTxType holds the dial's position between turns, All before the first. That first turn
    // only fills a slot; the check runs from the second on.
    bool first = _tempTxType == TXType::All;
    TXType q = first                ? FirstTurn(num, isShun)
               : isShun == kShun ? ClockwiseFrom(_tempTxType, num)
                                 : CounterClockwiseFrom(_tempTxType, num, MaxTxType);
    _tempTxType = q;
    slot->SetTuXingData(SpriteOf(q), q);
    if (!first) MatchNormalOrder();
}

void ShunNiSuo_Panel::OnClickShun_Bt() {
    locks::PlayClickSound();
    if (IsShun == kShun) return;
    IsShun = kShun;
    if (Shun) Shun->set_sprite(Shun_On);
    if (Ni) Ni->set_sprite(Ni_Off);
}

void ShunNiSuo_Panel::OnClickNi_Bt() {
    locks::PlayClickSound();
    if (IsShun == kNi) return;
    IsShun = kNi;
    if (Ni) Ni->set_sprite(Ni_On);
    if (Shun) Shun->set_sprite(Shun_OFF);
}

void ShunNiSuo_Panel::OnClickJia_Bt(int num) {
    locks::PlayClickSound();
    if (IsShun == 0 || !IsStepCount(num, "OnClickJia_Bt")) return;
    if (!TuXingSuoManager) {
        engine::Debug::LogError("puzzles",
                                "ShunNiSuo_Panel \"" + name() + "\": no TuXingSuoManager; the step is dropped");
        return;
    }
    // The needle may turn only if MatchShunNiOrder will find a free slot; otherwise it would move
    // while _tempTxType stayed put.
    bool hasEmpty = false;
    for (auto& piece : TuXingSuoManager->TuXings)
        if (piece && piece->CurrTxType == TXType::All) hasEmpty = true;
    if (!hasEmpty) return;
    // With Degrees 45, two counter-clockwise steps pass -90 to Rotate.
    if (Zhen) Zhen->Rotate(IsShun == kNi ? -(Degrees * num) : Degrees * num);
    TuXingSuoManager->MatchShunNiOrder(num, IsShun);
}

void ShunNiSuo_Panel::OnClickResrt() {
    locks::PlayClickSound();
    // Only the needle goes back here; the slots, _tempTxType and the chosen direction are left
    // alone.
    if (Zhen) Zhen->set_rotation(engine::Quaternion::identity());
}
