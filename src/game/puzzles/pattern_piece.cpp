// A pattern-lock piece: its set-up and what a click does in each mode.
#include <algorithm>
#include <array>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "game/puzzles/lock_support.h"
#include "game/puzzles/pattern_lock.h"
#include "tween/tweener.h"

namespace {

constexpr float kMoveSeconds = 0.6f;
constexpr float kSelectedScale = 1.3f;

// Counting modes add one, wrapping from None to One.
TXType CountUp(TXType value) {
    // The wrap applies to None alone, whatever number of sprites the lock has: Ten goes to All,
    // All to None, None to One.
    return value == TXType::None ? TXType::One : static_cast<TXType>(static_cast<int>(value) + 1);
}

void SetScale(const engine::Ref<engine::Image>& image, float scale) {
    if (image) image->transform()->set_localScale({scale, scale, scale});
}

}  // namespace

void TuXing::OnEnable() {
    // The starting picture and value are captured on the first enable. Capturing them again later
    // would make a half-solved state the one that reset returns to.
    if (setUp_) return;
    setUp_ = true;
    tuXingImg = GetComponent<engine::Image>();
    ::OrderType mode = TuXingSuoManager ? TuXingSuoManager->OrderType : ::OrderType::Horizontal;
    // In these two modes the picture sits on the first child instead of the piece's own object.
    // For a sliding lock this lets the picture travel while the cell stays put. The choice must
    // come before OrSprite is read below, or reset would restore the wrong image's sprite.
    if (mode == ::OrderType::MovedTx || mode == ::OrderType::HightTx) {
        engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
        tuXingImg = first ? first->GetComponent<engine::Image>() : nullptr;
        if (mode == ::OrderType::MovedTx) _moveImg = tuXingImg;
    }
    if (tuXingImg) OrSprite = tuXingImg->sprite();
    // Whatever OriTxType held before is overwritten, so the starting value is set through
    // CurrTxType.
    OriTxType = CurrTxType;
}

void TuXing::OnTXClick() {
    if (!TuXingSuoManager) {
        engine::Debug::LogError("puzzles", "TuXing \"" + name() + "\": no TuXingSuoManager; the click is dropped");
        return;
    }
    ::TuXingSuoManager& lock = *TuXingSuoManager;
    // The piece changes first and the lock checks afterwards, so the check sees the new value.
    // MovedTx runs no check here, as its values change when the slide ends and OnMoveComplete
    // calls for the check. ChangeTxByBtn gets its clicks through OnChangeTxByBtnClick instead.
    switch (lock.OrderType) {
        case ::OrderType::Horizontal:
            OnHorizonTalTxClick();
            lock.MatchTrueOrder();
            break;
        case ::OrderType::ZhuanQuan:
            OnZhuanQuanTxClick();
            lock.MatchTrueOrder();
            break;
        case ::OrderType::XianHou:
        case ::OrderType::CiShu:
            CurrTxType = CountUp(CurrTxType);
            lock.MatchTrueOrder();
            break;
        case ::OrderType::HightTx:
            OnHightTxBtClick();
            lock.MatchTrueOrder();
            break;
        case ::OrderType::MovedTx:
            locks::PlayClickSound();
            OnMovedTxClick();
            break;
        case ::OrderType::ShunNi:
        case ::OrderType::ChangeTxByBtn:
            break;
    }
}

void TuXing::ShowStep(TXType value) {
    if (tuXingImg) {
        tuXingImg->set_sprite(TuXingSuoManager ? TuXingSuoManager->SpriteOf(value) : nullptr);
        // The image takes the size of the new sprite, as the sprites of a lock may differ in size.
        tuXingImg->SetNativeSize();
    }
    // The value is taken even when there is no image to show it.
    CurrTxType = value;
}

void TuXing::OnHorizonTalTxClick() {
    if (!TuXingSuoManager) return;
    int n = static_cast<int>(TuXingSuoManager->TuXingDict.size());
    int value = static_cast<int>(CurrTxType);
    // With three sprites the values run 0, 1, 2, 0. A value beyond the last sprite also goes to 0.
    ShowStep(static_cast<TXType>(value < n - 1 ? value + 1 : 0));
}

void TuXing::OnChangeTxByBtnClick(bool isAdd) {
    if (!TuXingSuoManager) {
        engine::Debug::LogError("puzzles", "TuXing \"" + name() + "\": no TuXingSuoManager; the click is dropped");
        return;
    }
    if (isAdd) {
        OnHorizonTalTxClick();
    } else {
        int n = static_cast<int>(TuXingSuoManager->TuXingDict.size());
        int value = static_cast<int>(CurrTxType);
        // Stepping down wraps the other way: with three sprites, 0 goes to 2.
        ShowStep(static_cast<TXType>(value != 0 ? value - 1 : n - 1));
    }
    TuXingSuoManager->MatchTrueOrder();
}

void TuXing::OnZhuanQuanTxClick() {
    if (!IsCanZhuan || !TuXingSuoManager) return;
    auto& grid = TuXingSuoManager->TuxingArrys;
    int rows = static_cast<int>(grid.size());
    for (int r = 0; r < rows; ++r) {
        int cols = static_cast<int>(grid[r].size());
        for (int c = 0; c < cols; ++c) {
            if (grid[r][c].Get() != this) continue;
            // The border tests come first, so the neighbours are looked up with indices inside the
            // grid. In a grid of 3 x 3 the piece in the middle is the one that can turn its
            // neighbours.
            if (r == 0 || c == 0 || r == rows - 1 || c == cols - 1 || !grid[r - 1][c] || !grid[r + 1][c] ||
                !grid[r][c - 1] || !grid[r][c + 1]) {
                engine::Debug::LogWarning("puzzles", "TuXing \"" + name() +
                                                         "\" lies on the grid's edge: without four neighbours it "
                                                         "turns nothing");
                return;
            }
            // Above, below, left, right; each takes the picture and value of the one before it
            // in the turn: left -> below -> right -> above -> left.
            std::array<TuXing*, 4> around = {grid[r - 1][c].Get(), grid[r + 1][c].Get(), grid[r][c - 1].Get(),
                                             grid[r][c + 1].Get()};
            struct Pair {
                std::shared_ptr<engine::Sprite> sprite;
                TXType value;
            };
            // All four are copied before any is written, since left would otherwise read what
            // above has just received. With above One, below Two, left Three and right Four, the
            // turn leaves above Four, below Three, left One and right Two.
            std::array<Pair, 4> was;
            for (size_t i = 0; i < 4; ++i)
                was[i] = {around[i]->tuXingImg ? around[i]->tuXingImg->sprite() : nullptr, around[i]->CurrTxType};
            constexpr std::array<size_t, 4> from = {3, 2, 0, 1};  // above <- right, below <- left, left <- above, right <- below
            for (size_t i = 0; i < 4; ++i) {
                if (around[i]->tuXingImg) around[i]->tuXingImg->set_sprite(was[from[i]].sprite);
                around[i]->CurrTxType = was[from[i]].value;
            }
            return;
        }
    }
    engine::Debug::LogWarning("puzzles", "TuXing \"" + name() + "\" is not in its lock's grid");
}

void TuXing::OnHightTxBtClick() {
    if (!TuXingSuoManager) return;
    CurrTxType = CountUp(CurrTxType);
    // With MaxTxType Svene (6), a click on Six lights segments 0 to 6, and the next click counts
    // to 7 and darkens them all. The value then rests at None, from which the following click
    // counts to One and lights segment 0.
    if (static_cast<int>(CurrTxType) > static_cast<int>(TuXingSuoManager->MaxTxType)) {
        CurrTxType = TXType::None;
        for (auto& segment : HightTxImg)
            if (segment) segment->set_sprite(OrSprite);
        return;
    }
    int n = static_cast<int>(TuXingSuoManager->TuXingDict.size());
    // The lit picture is the last sprite of the lock's list; the dark one is OrSprite, the picture
    // the gauge started with.
    std::shared_ptr<engine::Sprite> lit = TuXingSuoManager->SpriteOf(static_cast<TXType>(n - 1));
    int last = static_cast<int>(CurrTxType);
    for (int k = 0; k <= last; ++k) {
        // A missing segment ends the lighting, but the value has already advanced and is still the
        // one checked.
        if (k >= static_cast<int>(HightTxImg.size()) || !HightTxImg[k]) {
            engine::Debug::LogWarning("puzzles",
                                      "TuXing \"" + name() + "\": HightTxImg has no segment " + std::to_string(k));
            break;
        }
        HightTxImg[k]->set_sprite(lit);
        HightTxImg[k]->SetNativeSize();
    }
}

void TuXing::OnMovedTxClick() {
    if (!TuXingSuoManager) return;
    bool handled = false;
    for (auto& selected : TuXingSuoManager->TuXings) {
        if (!selected || !selected->IsClick) continue;
        // Set before the target is examined, so while a tile is selected a click on another filled
        // tile does nothing and does not move the selection.
        handled = true;
        if (selected.Get() != this) {
            if (CurrTxType != TXType::Eight) continue;
            const bool next = std::any_of(selected->CanMovedToTx.begin(), selected->CanMovedToTx.end(),
                                          [this](const engine::Ref<TuXing>& cell) { return cell.Get() == this; });
            // The empty cell is not next to the picked tile: a try that plainly fails.
            if (next) selected->StartMove(*this);
            else locks::PlayWrongTrySound();
        } else {
            for (auto& cell : CanMovedToTx)
                if (cell && cell->CurrTxType != TXType::Eight) {
                    SetScale(_moveImg, 1);
                    IsClick = false;
                }
        }
    }
    // The empty cell can be a target but is not selectable itself. IsClick stays set when a slide
    // starts and is cleared in OnMoveComplete; as long as it is set, clicks on other tiles select
    // nothing.
    if (handled || CurrTxType == TXType::Eight) return;
    IsClick = true;
    SetScale(_moveImg, kSelectedScale);
}

void TuXing::StartMove(TuXing& target) {
    // One slide per piece at a time: a second click on the target while it runs does nothing.
    if (isMoving_) return;
    if (!_moveImg || !target._moveImg) {
        engine::Debug::LogError("puzzles", "TuXing \"" + name() +
                                               "\": a sliding piece and its target cell need a picture on their first "
                                               "child; nothing slides");
        return;
    }
    isMoving_ = true;
    SetScale(_moveImg, 1);
    // The lock gathered its pieces once when enabled, so this new sibling order does not alter the
    // order of TuXings.
    transform()->SetAsLastSibling();
    // The callback runs 0.6 seconds later, when either object may have been destroyed. It
    // therefore holds references it can test, not raw pointers.
    engine::Ref<TuXing> self(this), cell(&target);
    tween::MoveTo(*_moveImg->transform(), target._moveImg->transform()->position(), kMoveSeconds, tween::Ease::Linear)
        .OnComplete([self, cell] {
            if (self) self->OnMoveComplete(cell.Get());
        });
}

void TuXing::OnMoveComplete(TuXing* tx) {
    // Cleared ahead of the early return, so a slide whose target has gone does not block the piece
    // for good.
    isMoving_ = false;
    // The picture jumps back to its own cell and the contents are swapped instead: a Three that
    // slid into an Eight leaves Eight here and Three in `tx`. As the cells themselves stay in
    // place, their CanMovedToTx lists remain valid.
    if (_moveImg) _moveImg->transform()->set_localPosition({0, 0, 0});
    if (!tx || !TuXingSuoManager) {
        engine::Debug::LogWarning("puzzles", "TuXing \"" + name() + "\": the cell it slid into is gone");
        IsClick = false;
        return;
    }
    TXType former = tx->CurrTxType;
    tx->CurrTxType = CurrTxType;
    CurrTxType = former;
    if (_moveImg) _moveImg->set_sprite(TuXingSuoManager->SpriteOf(CurrTxType));
    if (tx->_moveImg) tx->_moveImg->set_sprite(TuXingSuoManager->SpriteOf(tx->CurrTxType));
    IsClick = false;
    TuXingSuoManager->MatchTrueOrder();
}

void TuXing::SetTuXingData(const std::shared_ptr<engine::Sprite>& sprite, TXType txType) {
    // Without a sprite or an image the picture keeps its look, but the value below is still taken.
    // White at full opacity also brings back a slot that reset had made transparent.
    if (sprite && tuXingImg) {
        tuXingImg->set_sprite(sprite);
        tuXingImg->set_color(engine::Color::white());
    }
    CurrTxType = txType;
}
