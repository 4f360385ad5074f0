// The pattern lock's manager: set-up, the checks and the reset.
#include "game/puzzles/pattern_lock.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "game/core/game_facade.h"
#include "game/puzzles/lock_support.h"

void TuXingSuoManager::OnEnable() {
    // Set-up runs once, so a lock that is disabled and enabled again keeps its list of pieces, its
    // grid and its matches.
    if (setUp_) return;
    setUp_ = true;
    TuXingDict.clear();
    _matchTuXing.clear();
    TuXings.clear();
    for (TuXing* piece : GetComponentsInChildren<TuXing>()) TuXings.emplace_back(piece);
    // Values are keyed by list position: three sprites give One, Two and Three. The pieces wrap
    // their stepping at the size of this map, so the number of entries matters as much as the
    // pictures.
    for (size_t k = 0; k < SpritesPath.size(); ++k) TuXingDict[static_cast<TXType>(k)] = SpritesPath[k];
    if (OrderType == ::OrderType::ShunNi) TuXingDict[TXType::None] = NoneSprite;
    if (OrderType == ::OrderType::ZhuanQuan) {
        // Negative sizes become zero, since a negative count converted to an unsigned vector size
        // would be enormous.
        TuxingArrys.assign(std::max(Row, 0), std::vector<engine::Ref<TuXing>>(std::max(Clown, 0)));
        if (Row * Clown != static_cast<int>(TuXings.size()))
            engine::Debug::LogWarning("puzzles", "TuXingSuoManager \"" + name() + "\": a grid of " +
                                                     std::to_string(Row) + " x " + std::to_string(Clown) +
                                                     " does not hold its " + std::to_string(TuXings.size()) +
                                                     " pieces");
        for (size_t k = 0; k < TuXings.size() && Clown > 0; ++k) {
            // The grid fills row by row: with Clown 3, piece 5 lands in row 1, column 2. The loop
            // condition rules out a division by zero here, and the test below leaves out pieces
            // beyond the last row.
            size_t r = k / Clown, c = k % Clown;
            if (r < TuxingArrys.size()) TuxingArrys[r][c] = TuXings[k];
        }
    }
}

std::shared_ptr<engine::Sprite> TuXingSuoManager::SpriteOf(TXType value) const {
    auto it = TuXingDict.find(value);
    return it == TuXingDict.end() ? nullptr : it->second;
}

void TuXingSuoManager::MatchTrueOrder() {
    switch (OrderType) {
        case ::OrderType::Horizontal:
        case ::OrderType::ZhuanQuan:
        case ::OrderType::CiShu:
        case ::OrderType::HightTx:
        case ::OrderType::ChangeTxByBtn:
            locks::PlayClickSound();
            MatchNormalOrder();
            break;
        case ::OrderType::XianHou:
            locks::PlayClickSound();
            MatchXianShouOrder();
            break;
        case ::OrderType::MovedTx:
            // No sound here, because OnTXClick already played it on the click; this check follows
            // when the slide has ended.
            MatchNormalOrder();
            break;
        case ::OrderType::ShunNi:
            break;
    }
}

void TuXingSuoManager::MatchNormalOrder() {
    _matchTuXing.clear();
    int pieces = 0;
    for (auto& piece : TuXings) {
        if (!piece) continue;
        ++pieces;
        if (piece->CurrTxType == piece->TrueTxType) _matchTuXing.push_back(piece);
    }
    // Without the zero test a lock with no pieces would match, 0 of 0. Null entries count on
    // neither side, so four entries with one null need three matches.
    if (pieces == 0 || static_cast<int>(_matchTuXing.size()) != pieces) {
        _matchTuXing.clear();
        return;
    }
    if (GameFacade* game = GameFacade::Instance()) game->SetIsAllTrueMatch(Flowchart.Get());
    IsTrueOrder = true;
    if (IsClearAllTx)
        for (auto& piece : TuXings)
            if (piece) engine::Destroy(piece->gameObject());
}

// The matches persist from check to check (reset keeps them): a matching piece is counted at every
// check, so it may stand in the list more than once; a piece pushed past its value goes back to its
// start, or, when it matched before, stays at its value and begins the list anew.
void TuXingSuoManager::MatchXianShouOrder() {
    int pieces = 0;
    for (auto& piece : TuXings) {
        if (!piece) continue;
        ++pieces;
        if (piece->CurrTxType == piece->TrueTxType) {
            _matchTuXing.push_back(piece);
            continue;
        }
        // The start value goes in first and is replaced below if the list already holds the piece.
        // Just the value changes; the picture stays as it is.
        piece->CurrTxType = piece->OriTxType;
        if (std::find(_matchTuXing.begin(), _matchTuXing.end(), piece) != _matchTuXing.end()) {
            piece->CurrTxType = piece->TrueTxType;
            _matchTuXing.clear();
            _matchTuXing.push_back(piece);
        }
    }
    if (pieces > 0 && static_cast<int>(_matchTuXing.size()) == pieces)
        if (GameFacade* game = GameFacade::Instance()) game->SetIsAllTrueMatch(Flowchart.Get());
}

void TuXingSuoManager::OnClickReset_Bt() {
    if (OrderType == ::OrderType::ShunNi) _tempTxType = TXType::All;
    for (auto& piece : TuXings) {
        if (!piece) continue;
        // SetTuXingData paints the picture opaque white, so a turn lock's slot has to be made
        // transparent after this call, not before it.
        piece->SetTuXingData(piece->OrSprite, piece->OriTxType);
        if (OrderType == ::OrderType::ShunNi)
            if (auto* own = piece->GetComponent<engine::Image>()) own->set_color(engine::Color(1, 1, 1, 0));
    }
}
