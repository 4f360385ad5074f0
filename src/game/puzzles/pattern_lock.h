// The pattern lock: a manager on the lock's root object and clickable pieces below it. Each piece
// has a current and a required value; the manager's OrderType decides what a click does and which
// check follows. When every piece holds its required value the manager sets the boolean
// "IsAllTrueMatch" of its story flowchart, which opens the way in the level's story.
//
//     Lock (TuXingSuoManager: OrderType Horizontal, SpritesPath [a, b, c], Flowchart story)
//       Piece0 (Image, Button -> TuXing.OnTXClick, TuXing: CurrTxType One, TrueTxType Three)
//       Piece1 ...
//
// Every click plays the data flowchart's block "AnNiu3Clip" through the game root.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/puzzles/pattern_lock_types.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
namespace flowchart {
class Flowchart;
}

class TuXingSuoManager;

// One piece of a pattern lock.
class TuXing : public engine::MonoBehaviour {
public:
    // Bound to the piece's button: acts by the manager's mode.
    void OnTXClick();
    // Steps to the next sprite of the lock, wrapping to the first (mode Horizontal).
    void OnHorizonTalTxClick();
    // A turning piece turns its four grid neighbours a quarter round counter-clockwise (mode
    // ZhuanQuan). A piece on the grid's edge turns nothing.
    void OnZhuanQuanTxClick();
    // Lights one more segment of the gauge, or darkens all after the last (mode HightTx).
    void OnHightTxBtClick();
    // Bound to the add and reduce buttons: steps the sprite up or down, then checks.
    void OnChangeTxByBtnClick(bool isAdd);
    // Selects this piece, or slides the selected piece into this empty cell (mode MovedTx).
    void OnMovedTxClick();
    // Ends a slide into the cell `tx`: the two cells swap values and pictures.
    void OnMoveComplete(TuXing* tx);
    // Shows `sprite` (when there is one) fully opaque white and takes `txType` as the value.
    void SetTuXingData(const std::shared_ptr<engine::Sprite>& sprite, TXType txType);

    engine::Ref<engine::Image> tuXingImg;
    TXType CurrTxType = TXType::One;
    TXType TrueTxType = TXType::One;
    std::shared_ptr<engine::Sprite> OrSprite;
    TXType OriTxType = TXType::One;
    bool IsCanZhuan = false;
    engine::Ref<engine::Button> AddBtn;
    engine::Ref<engine::Button> ReduceBtn;
    std::vector<engine::Ref<engine::Image>> HightTxImg;
    std::vector<engine::Ref<TuXing>> CanMovedToTx;
    bool IsClick = false;
    engine::Ref<engine::Image> _moveImg;
    engine::Ref<::TuXingSuoManager> TuXingSuoManager;

    // Whether this piece's slide is under way.
    bool IsMoving() const { return isMoving_; }

protected:
    void OnEnable() override;

private:
    // Shows the sprite of `value` and takes it as the value (sprite stepping).
    void ShowStep(TXType value);
    void StartMove(TuXing& target);
    bool setUp_ = false;
    bool isMoving_ = false;
};

// One pattern lock: its mode, its pieces and their checks.
class TuXingSuoManager : public engine::MonoBehaviour {
public:
    // After a piece changed: the sound and the check of the mode.
    void MatchTrueOrder();
    // Success when every piece holds its required value.
    void MatchNormalOrder();
    // Success when the matches counted across checks reach the number of pieces (mode XianHou).
    void MatchXianShouOrder();
    // Turns the turn lock's dial `num` steps (1 or 2) clockwise (isShun 1) or counter-clockwise
    // (2) and writes the new position into the next empty slot (mode ShunNi).
    void MatchShunNiOrder(int num, int isShun);
    // Bound to the lock's reset button: every piece back to its starting picture and value.
    void OnClickReset_Bt();

    // The dial position of a turn lock: All before the first turn.
    TXType TempTxType() const { return _tempTxType; }
    // The sprite of a value, null when the lock has none.
    std::shared_ptr<engine::Sprite> SpriteOf(TXType value) const;

    // Editor settings.
    ::OrderType OrderType = ::OrderType::Horizontal;
    std::vector<std::shared_ptr<engine::Sprite>> SpritesPath;
    engine::Ref<flowchart::Flowchart> Flowchart;
    bool IsClearAllTx = false;
    int Row = 0;
    int Clown = 0;
    TXType MaxTxType = TXType::Svene;
    std::shared_ptr<engine::Sprite> NoneSprite;

    // Built when first enabled; read by the pieces and the turn lock.
    std::map<TXType, std::shared_ptr<engine::Sprite>> TuXingDict;
    std::vector<engine::Ref<TuXing>> TuXings;
    bool IsTrueOrder = false;
    std::vector<std::vector<engine::Ref<TuXing>>> TuxingArrys;

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<TuXing>> _matchTuXing;
    TXType _tempTxType = TXType::All;
    bool setUp_ = false;
};
