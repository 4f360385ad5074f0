// The pattern lock: sprite stepping and its wrap, counting through None, the gauge, the quarter
// turn of a grid, selecting and sliding pieces, the normal and the in-order checks, and reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "pattern_lock_fixture.h"
#include "tween/tweener.h"

namespace {

using puzzletest::PatternLockFixture;
using puzzletest::PieceShapes;

class PatternLock : public PatternLockFixture {};

TEST_F(PatternLock, HorizontalAndChangeTxByBtnStepThroughTheSpritesAndWrap) {
    enum Action { Click, Add, Reduce };
    struct Case {
        OrderType mode;
        TXType from;
        Action action;
        TXType to;
    };
    const Case cases[] = {
        {OrderType::Horizontal, TXType::One, Click, TXType::Two},
        {OrderType::Horizontal, TXType::Two, Click, TXType::Three},
        {OrderType::Horizontal, TXType::Three, Click, TXType::One},
        {OrderType::Horizontal, TXType::None, Click, TXType::One},
        {OrderType::ChangeTxByBtn, TXType::Two, Add, TXType::Three},
        {OrderType::ChangeTxByBtn, TXType::Three, Add, TXType::One},
        {OrderType::ChangeTxByBtn, TXType::Two, Reduce, TXType::One},
        {OrderType::ChangeTxByBtn, TXType::One, Reduce, TXType::Three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " from "
                                        << static_cast<int>(c.from) << " action " << c.action);
        BuildLock(c.mode, 3, {{c.from, TXType::Svene}});
        Enable();
        int clicksBefore = Clicks();
        TuXing* piece = pieces[0];
        if (c.action == Click) piece->OnTXClick();
        else piece->OnChangeTxByBtnClick(c.action == Add);
        EXPECT_EQ(piece->CurrTxType, c.to);
        size_t k = static_cast<size_t>(c.to);
        EXPECT_EQ(piece->tuXingImg->sprite(), sprites[k]);
        EXPECT_FLOAT_EQ(piece->gameObject()->rectTransform()->sizeDelta().x, 100.0f + k);  // native size
        EXPECT_EQ(Clicks() - clicksBefore, 1);
        engine::DestroyImmediate(lockRoot);
    }
}

TEST_F(PatternLock, AClickOnAPieceOfAButtonLockDoesNothing) {
    BuildLock(OrderType::ChangeTxByBtn, 3, {{TXType::One, TXType::Two}});
    Enable();
    pieces[0]->OnTXClick();
    EXPECT_EQ(pieces[0]->CurrTxType, TXType::One);
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(PatternLock, CountingModesCountThroughNoneWithoutChangingThePicture) {
    struct Case {
        OrderType mode;
        TXType from, to;
    };
    const Case cases[] = {
        {OrderType::CiShu, TXType::None, TXType::One},
        {OrderType::CiShu, TXType::All, TXType::None},
        {OrderType::CiShu, TXType::Three, TXType::Four},
        {OrderType::XianHou, TXType::None, TXType::One},
        {OrderType::XianHou, TXType::All, TXType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " from " << static_cast<int>(c.from));
        // The piece needs the value it reaches (the in-order check puts others back); a second
        // piece keeps the lock unsolved.
        BuildLock(c.mode, 3, {{c.from, c.to}, {TXType::One, TXType::Two}});
        Enable();
        auto shown = pieces[0]->tuXingImg->sprite();
        pieces[0]->OnTXClick();
        EXPECT_EQ(pieces[0]->CurrTxType, c.to);
        EXPECT_EQ(pieces[0]->tuXingImg->sprite(), shown);
        EXPECT_FALSE(Solved());
        engine::DestroyImmediate(lockRoot);
    }
}

TEST_F(PatternLock, TheGaugeLightsOneMoreSegmentPerClickUpToMaxThenGoesDark) {
    auto* lock = BuildLock(OrderType::HightTx, 3, {{TXType::None, TXType::Three, false, 3}});
    lock->MaxTxType = TXType::Three;  // value 2: three segments
    Enable();
    TuXing* piece = pieces[0];
    const auto& dark = sprites[0];
    const auto& lit = sprites[2];  // the last sprite of the list
    ASSERT_EQ(piece->OrSprite, dark);
    struct Step {
        TXType value;
        int litSegments;
    };
    const Step steps[] = {{TXType::One, 1}, {TXType::Two, 2}, {TXType::Three, 3}, {TXType::None, 0}, {TXType::One, 1}};
    for (const Step& s : steps) {
        piece->OnTXClick();
        EXPECT_EQ(piece->CurrTxType, s.value);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(piece->HightTxImg[k]->sprite(), k < s.litSegments ? lit : dark)
                << "segment " << k << " at value " << static_cast<int>(s.value);
        }
    }
    EXPECT_FLOAT_EQ(piece->HightTxImg[0]->rectTransform()->sizeDelta().x, 102);
    EXPECT_EQ(Clicks(), 5);
}

TEST_F(PatternLock, TheCentreOfAThreeByThreeGridTurnsItsEdgePiecesAndFourTurnsRestoreThem) {
    std::vector<PieceShapes> shapes;
    for (int k = 0; k < 9; ++k) shapes.push_back({static_cast<TXType>(k), static_cast<TXType>(k), k == 4});
    shapes[0].truth = TXType::Ten;  // never solved
    auto* lock = BuildLock(OrderType::ZhuanQuan, 9, shapes);
    lock->Row = 3;
    lock->Clown = 3;
    Enable();
    auto values = [&] {
        std::vector<int> v;
        for (TuXing* p : pieces) v.push_back(static_cast<int>(p->CurrTxType));
        return v;
    };
    // Rows from the top: above 1, left 3, right 5, below 7. A quarter turn counter-clockwise:
    // above takes right's, left takes above's, below takes left's, right takes below's.
    pieces[4]->OnTXClick();
    EXPECT_EQ(values(), (std::vector<int>{0, 5, 2, 1, 4, 7, 6, 3, 8}));
    EXPECT_EQ(pieces[1]->tuXingImg->sprite(), sprites[5]);  // the picture moves with the value
    EXPECT_EQ(pieces[7]->tuXingImg->sprite(), sprites[3]);
    for (int i = 0; i < 3; ++i) pieces[4]->OnTXClick();
    EXPECT_EQ(values(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    for (int k = 0; k < 9; ++k) EXPECT_EQ(pieces[k]->tuXingImg->sprite(), sprites[k]) << k;
    EXPECT_EQ(Clicks(), 4);

    pieces[0]->OnTXClick();  // a piece that does not turn still sounds
    EXPECT_EQ(values(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Clicks(), 5);
}

TEST_F(PatternLock, ATurningPieceOnTheGridsEdgeTurnsNothing) {
    std::vector<PieceShapes> shapes;
    for (int k = 0; k < 9; ++k) shapes.push_back({static_cast<TXType>(k), TXType::Ten, k == 1});
    auto* lock = BuildLock(OrderType::ZhuanQuan, 9, shapes);
    lock->Row = 3;
    lock->Clown = 3;
    Enable();
    engine::LogCapture log;
    pieces[1]->OnTXClick();
    for (int k = 0; k < 9; ++k) EXPECT_EQ(pieces[k]->CurrTxType, static_cast<TXType>(k));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Piece1"));
}

// Three cells in a row: A (One) may move to B, B (Two) to A or the empty cell E, E to B.
class SlidingLock : public PatternLockFixture {
protected:
    void SetUp() override {
        BuildLock(OrderType::MovedTx, 8,
                  {{TXType::One, TXType::One}, {TXType::Two, TXType::Eight}, {TXType::Eight, TXType::Two}});
        for (int i = 0; i < 3; ++i) pieces[i]->gameObject()->rectTransform()->set_anchoredPosition({300.0f * i, 0});
        a()->CanMovedToTx = {b()};
        b()->CanMovedToTx = {a(), e()};
        e()->CanMovedToTx = {b()};
        Enable();
    }
    TuXing* a() const { return pieces[0]; }
    TuXing* b() const { return pieces[1]; }
    TuXing* e() const { return pieces[2]; }
    static float Scale(TuXing* p) { return p->_moveImg->transform()->localScale().x; }
};

TEST_F(SlidingLock, AClickSelectsAnOccupiedPieceAndEnlargesIt) {
    e()->OnTXClick();  // an empty cell with nothing selected
    EXPECT_FALSE(e()->IsClick);
    EXPECT_FLOAT_EQ(Scale(e()), 1);

    a()->OnTXClick();
    EXPECT_TRUE(a()->IsClick);
    EXPECT_FLOAT_EQ(Scale(a()), 1.3f);
    EXPECT_FLOAT_EQ(a()->_moveImg->transform()->localScale().y, 1.3f);

    b()->OnTXClick();  // another occupied piece: the selection stays
    EXPECT_TRUE(a()->IsClick);
    EXPECT_FALSE(b()->IsClick);

    a()->OnTXClick();  // again, with an occupied target: deselected
    EXPECT_FALSE(a()->IsClick);
    EXPECT_FLOAT_EQ(Scale(a()), 1);
    EXPECT_EQ(Clicks(), 4);
}

TEST_F(SlidingLock, AnEmptyCellOutOfReachKeepsTheSelectionAndMovesNothing) {
    a()->OnTXClick();
    e()->OnTXClick();
    Tick(60);
    EXPECT_TRUE(a()->IsClick);
    EXPECT_EQ(a()->CurrTxType, TXType::One);
    EXPECT_EQ(e()->CurrTxType, TXType::Eight);
    EXPECT_EQ(tween::TweenSystem::Current().ActiveCount(), 0);
}

TEST_F(SlidingLock, ThePieceSlidesIntoTheEmptyCellOverSixTenthsOfASecondThenTheCellsSwap) {
    b()->OnTXClick();
    e()->OnTXClick();
    EXPECT_FLOAT_EQ(Scale(b()), 1);
    EXPECT_EQ(b()->transform()->GetSiblingIndex(), 2);  // drawn above its neighbours
    Tick(18);                                           // 0.3 s
    EXPECT_EQ(b()->CurrTxType, TXType::Two);
    EXPECT_TRUE(b()->IsClick);
    float halfway = b()->_moveImg->transform()->position().x;
    EXPECT_GT(halfway, b()->transform()->position().x);
    EXPECT_LT(halfway, e()->transform()->position().x);

    e()->OnTXClick();  // the same target again while the piece moves: one move only
    EXPECT_EQ(tween::TweenSystem::Current().ActiveCount(), 1);
    EXPECT_FALSE(Solved());

    Tick(19);
    EXPECT_EQ(b()->CurrTxType, TXType::Eight);
    EXPECT_EQ(e()->CurrTxType, TXType::Two);
    EXPECT_EQ(b()->_moveImg->sprite(), sprites[7]);
    EXPECT_EQ(e()->_moveImg->sprite(), sprites[1]);
    EXPECT_FLOAT_EQ(b()->_moveImg->transform()->localPosition().x, 0);
    EXPECT_FALSE(b()->IsClick);
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Clicks(), 3);  // the clicks only: the check after the move is silent
}

TEST_F(PatternLock, TheNormalCheckSucceedsOnTheClickThatCompletesTheLock) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "IsClearAllTx" : "keeping the pieces");
        story->SetBooleanVariable("IsAllTrueMatch", false);
        auto* lock = BuildLock(OrderType::Horizontal, 3, {{TXType::Two, TXType::Two}, {TXType::One, TXType::Three}});
        lock->IsClearAllTx = clear;
        Enable();
        pieces[1]->OnTXClick();
        EXPECT_FALSE(Solved());
        EXPECT_FALSE(lock->IsTrueOrder);
        pieces[1]->OnTXClick();
        EXPECT_TRUE(Solved());
        EXPECT_TRUE(lock->IsTrueOrder);
        engine::Ref<TuXing> first(pieces[0]), second(pieces[1]);
        Tick();
        EXPECT_EQ(!first, clear);
        EXPECT_EQ(!second, clear);
        engine::DestroyImmediate(lockRoot);
    }
}

TEST_F(PatternLock, TheInOrderCheckKeepsItsMatchesAcrossChecksAndResets) {
    // Each piece needs one click (None to One); a piece pushed past it goes back to None, or to
    // One when it matched before. A matching piece is counted at every check, so it may stand in
    // the list more than once. Reset does not forget the matches.
    struct Case {
        int pieceCount;
        std::vector<int> clicks;  // piece indices; -1 is the reset button
        bool solved;
    };
    const Case cases[] = {
        {2, {0, 1}, false},
        {2, {0, 1, 0}, true},
        {2, {1, 0, 0}, true},
        {2, {0, 1, 1}, false},
        {3, {0, 0}, false},
        {3, {2, 1}, true},
        {3, {0, -1, 1}, false},
        {4, {0, 1, 2, 3}, false},
        {4, {0, 1, 2, 3, 0}, true},
        {4, {0, 1, 2, 3, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pieceCount << " pieces, " << c.clicks.size() << " clicks");
        story->SetBooleanVariable("IsAllTrueMatch", false);
        auto* lock = BuildLock(OrderType::XianHou, 1,
                               std::vector<PieceShapes>(c.pieceCount, PieceShapes{TXType::None, TXType::One}));
        Enable();
        for (int i : c.clicks) {
            if (i < 0) lock->OnClickReset_Bt();
            else pieces[i]->OnTXClick();
        }
        EXPECT_EQ(Solved(), c.solved);
        EXPECT_FALSE(lock->IsTrueOrder);
        engine::DestroyImmediate(lockRoot);
    }
}

TEST_F(PatternLock, ResetRestoresEveryPiecesStartingPictureAndValue) {
    auto* lock = BuildLock(OrderType::Horizontal, 3, {{TXType::One, TXType::Svene}, {TXType::Two, TXType::Svene}});
    Enable();
    pieces[0]->OnTXClick();
    pieces[1]->OnTXClick();
    pieces[1]->tuXingImg->set_color(engine::Color(1, 1, 1, 0.5f));
    lock->OnClickReset_Bt();
    EXPECT_EQ(pieces[0]->CurrTxType, TXType::One);
    EXPECT_EQ(pieces[1]->CurrTxType, TXType::Two);
    EXPECT_EQ(pieces[0]->tuXingImg->sprite(), sprites[0]);
    EXPECT_EQ(pieces[1]->tuXingImg->sprite(), sprites[1]);
    EXPECT_EQ(pieces[1]->tuXingImg->color(), engine::Color::white());
}

}  // namespace
