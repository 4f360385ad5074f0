// A stage for the locks: an engine with the game's types and the scene "Locks": "UICanvas" with
// the game root (not started: only its sound blocks and its success service are used) and the
// data flowchart "Data", whose blocks "AnNiu1Clip" and "AnNiu3Clip" count themselves in the ints
// "Clip1" and "Clip3"; the story "Story" (bools "IsAllTrueMatch", "CodeRight"); and on "Canvas":
//   Teeth      upper U1 U3 U4 U2 U0, lower D1 D7 D2, the Jin tooth J (number 0), at most 2 a row
//   Jigsaw     tiles P0..P3 turning 90 degrees; SwapJigsaw tiles S0, S1 in the exchanging form
//   Keypad     keys Zero..Nine, Clear, Enter; "Display"; capacity 4, code "2345" sets "CodeRight"
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "flowchart/flowchart.h"
#include "game/core/game_facade.h"
#include "game/register_game_types.h"

namespace puzzletest {

class LocksFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    flowchart::Flowchart* story = nullptr;
    flowchart::Flowchart* data = nullptr;

    LocksFixture() {
        RegisterGameTypes(engine.registry());
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/../../inventory/data/Resources");  // Sprites/Test
        engine.LoadSceneNow("Locks");
        Find("UICanvas")->GetComponent<GameFacade>()->set_enabled(false);
        Tick();
        story = Find("Story")->GetComponent<flowchart::Flowchart>();
        data = Find("Data")->GetComponent<flowchart::Flowchart>();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }
    static engine::GameObject* Find(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    template <class T>
    static T* Get(const std::string& path) {
        engine::GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A player's click (down, then up a frame later) on the centre of the object.
    void Click(const std::string& path) {
        engine::Vector3 corners[4];
        Find(path)->rectTransform()->GetWorldCorners(corners);
        engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        engine.QueueInput({engine::InputEvent::Type::MouseDown, centre.xy()});
        Tick();
        engine.QueueInput({engine::InputEvent::Type::MouseUp, centre.xy()});
        Tick();
    }
    void Click(std::initializer_list<const char*> paths) {
        for (const char* p : paths) Click(p);
    }

    int Clip1() const { return data->GetIntegerVariable("Clip1"); }
    int Clip3() const { return data->GetIntegerVariable("Clip3"); }
    bool Solved() const { return story->GetBooleanVariable("IsAllTrueMatch"); }
};

}  // namespace puzzletest
