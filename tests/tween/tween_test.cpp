// Position tweens: the easing curves, a tween landing on its target at its time and calling back
// once, tweens killed by id, by target and with their target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "tween/tweener.h"

using engine::GameObject;
using engine::Vector3;
using tween::Ease;

namespace {

// The first tests check the easing curves as plain functions; the rest run tweens on game objects
// in a live engine. Time moves only when a test ticks the engine, by this fixed step in the
// fixture's Frames, so 60 frames make one second and the checks can name the very frame on which a
// move ends. Positions, callback counts and the number of active tweens are compared before and
// after that frame.
constexpr float kStep = 1.0f / 60.0f;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on Linear being the first enumerator, InOutBounce the last and the values
    // between them having no gaps; a curve added outside that range is not tested here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<Ease>(e), 0), 0) << e;
        EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<Ease>(e), 1), 1) << e;
        EXPECT_FLOAT_EQ(tween::Evaluate(static_cast<Ease>(e), 1.5f), 1) << e;  // clamped
    }
}

TEST(Easing, InnerPointsFollowTheirFormulas) {
    const double pi = 3.14159265358979;
    struct Case {
        Ease ease;
        float t;
        double expected;
    };
    // OutBack gives 1 - 0.3376975 + 0.425395 = 1.0876975 at half time, the same share the move
    // test below expects. OutBounce is then in its second arc and gives 0.015625 + 0.75 =
    // 0.765625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutCubic, 0.25f, 0.0625},
        {Ease::InQuart, 0.5f, 0.0625},
        {Ease::OutQuint, 0.5f, 1 - 1.0 / 32},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(pi / 4)) / 2},
        {Ease::InExpo, 0.5f, 1.0 / 32},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        {Ease::OutBack, 0.5f, 1 + 2.70158 * -0.125 + 1.70158 * 0.25},  // overshoots
        {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},        // dips below 0
        {Ease::OutBounce, 0.5f, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
}

class Tweens : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick(kStep);
    }
    engine::Engine engine_;
};

TEST_F(Tweens, AMoveFollowsItsEasingLandsAtItsTimeAndCallsBackOnce) {
    struct Case {
        Ease ease;
        float halfway;  // share of the way at half time
    };
    // For InQuad at half time the piece has gone a quarter of the way: x is 10 + 25 = 35 and y is
    // 20 - 12.5 = 7.5.
    const Case cases[] = {{Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutCubic, 0.875f}, {Ease::OutBack, 1.0876975f}};
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Piece");
        go->transform()->set_position({10, 20, 0});
        int calls = 0;
        tween::Tween t = tween::MoveTo(*go->transform(), {110, -30, 0}, 1.0f, c.ease).OnComplete([&] { ++calls; });
        Frames(30);
        Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, 10 + 100 * c.halfway, 1e-3) << static_cast<int>(c.ease);
        EXPECT_NEAR(p.y, 20 - 50 * c.halfway, 1e-3) << static_cast<int>(c.ease);
        // After 59 frames the move must still be running; the next frame has to end it, even
        // though 1/60 has no exact float value.
        Frames(29);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(t.IsActive());
        Frames(1);
        // The comparison is exact: the piece must end on the target itself and not on an
        // interpolated value close to it.
        EXPECT_EQ(go->transform()->position(), Vector3(110, -30, 0)) << static_cast<int>(c.ease);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(t.IsActive());
        Frames(10);
        EXPECT_EQ(calls, 1);
        engine::DestroyImmediate(go);
    }
}

TEST_F(Tweens, TheTargetIsAWorldPositionUnderAMovedParent) {
    auto* parent = GameObject::Create("Board");
    parent->transform()->set_position({100, 100, 0});
    parent->transform()->set_localScale({2, 2, 1});
    auto* piece = GameObject::Create("Piece", parent->transform());
    tween::MoveTo(*piece->transform(), {40, 60, 0}, 0.6f);
    Frames(36);
    EXPECT_NEAR(piece->transform()->position().x, 40, 1e-3);
    EXPECT_NEAR(piece->transform()->position().y, 60, 1e-3);
    // The parent sits at 100 with scale 2, so a world x of 40 means a local x of (40 - 100) / 2 =
    // -30.
    EXPECT_NEAR(piece->transform()->localPosition().x, -30, 1e-3);
}

TEST_F(Tweens, KilledTweensStopWhereTheyAreAndNeverCallBack) {
    // The kill action runs at half time. Two of the cases destroy the object instead, one at once
    // and one at the end of the frame, and the tween must go with it.
    struct Case {
        const char* what;
        std::function<void(GameObject&, tween::Tween&)> kill;
        bool targetSurvives;
    };
    const Case cases[] = {
        {"by id", [](GameObject&, tween::Tween& t) { EXPECT_TRUE(tween::Kill(t.id())); }, true},
        {"by its transform", [](GameObject& go, tween::Tween&) { EXPECT_EQ(tween::Kill(*go.transform()), 1); }, true},
        {"by its object", [](GameObject& go, tween::Tween&) { EXPECT_EQ(tween::Kill(go), 1); }, true},
        {"with its object at once", [](GameObject& go, tween::Tween&) { engine::DestroyImmediate(&go); }, false},
        {"with its object at the end of the frame", [](GameObject& go, tween::Tween&) { engine::Destroy(&go); }, false},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::Create("Piece");
        // The reference turns false once the object is destroyed, so after the kill the test goes
        // through it and no longer through the raw pointer.
        engine::Ref<GameObject> ref(go);
        bool called = false;
        tween::Tween t = tween::MoveTo(*go->transform(), {60, 0, 0}, 1.0f).OnComplete([&] { called = true; });
        Frames(30);
        c.kill(*go, t);
        // These frames run past the move's original end, so a tween that had survived would have
        // called back by now. They also let the delayed destruction take place.
        Frames(60);
        EXPECT_FALSE(called) << c.what;
        EXPECT_FALSE(t.IsActive()) << c.what;
        EXPECT_EQ(tween::TweenSystem::Current().ActiveCount(), 0) << c.what;
        EXPECT_EQ(static_cast<bool>(ref), c.targetSurvives) << c.what;
        if (ref) {
            // The object stays where it was at the kill, halfway to 60.
            EXPECT_NEAR(ref->transform()->position().x, 30, 1e-3) << c.what;
            engine::DestroyImmediate(ref.Get());
        }
    }
}

TEST_F(Tweens, ACallbackMayStartTheNextMove) {
    auto* go = GameObject::Create("Piece");
    std::vector<GameObject*> others;
    for (int i = 0; i < 20; ++i) {  // enough running tweens that a new one moves the list
        others.push_back(GameObject::Create("Other"));
        // These moves last 2 seconds and the test runs for one, so all of them are still active
        // when the callback adds its tween.
        tween::MoveTo(*others.back()->transform(), {0, 1, 0}, 2.0f);
    }
    int legs = 0;
    // Both callbacks hold references to locals of this test, which outlive the two half-second
    // moves.
    tween::MoveTo(*go->transform(), {10, 0, 0}, 0.5f).OnComplete([&] {
        ++legs;
        tween::MoveTo(*go->transform(), {10, 10, 0}, 0.5f).OnComplete([&] { ++legs; });
    });
    Frames(30);
    EXPECT_EQ(legs, 1);
    // The second move starts inside the callback but must not shift the piece in that same frame.
    EXPECT_EQ(go->transform()->position(), Vector3(10, 0, 0));
    Frames(30);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(go->transform()->position(), Vector3(10, 10, 0));
}

TEST(TweenSystem, EachEngineHasItsOwn) {
    // The second round would count two tweens if anything were carried over from the first engine,
    // which is destroyed at the end of its round.
    for (int round = 0; round < 2; ++round) {
        engine::Engine engine;
        auto* go = GameObject::Create("Piece");
        tween::MoveTo(*go->transform(), {5, 0, 0}, 0.1f);
        EXPECT_EQ(tween::TweenSystem::Current().ActiveCount(), 1) << round;
        engine.RunFor(0.2f);
        EXPECT_EQ(go->transform()->position(), Vector3(5, 0, 0)) << round;
    }
}

}  // namespace
