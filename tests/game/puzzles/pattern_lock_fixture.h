// A stage for pattern locks built in code: a game root on "UICanvas" (switched off, so it only
// serves) whose data flowchart counts the click sound "AnNiu3Clip" in "Clicks", a story "Story"
// declaring "IsAllTrueMatch", and BuildLock, which puts a manager and its pieces under one root
// and enables them together, as a scene load does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "flowchart/set_variable.h"
#include "game/core/game_facade.h"
#include "game/register_game_types.h"
#include "game/puzzles/pattern_lock.h"

namespace puzzletest {

// One piece of a lock under test: the shape it shows, the shape it must show, whether a press
// turns it, and its gauge segments.
struct PieceShapes {
    TXType curr = TXType::One;
    TXType truth = TXType::One;
    bool turns = false;
    int segments = 0;  // gauge segments (HightTx)
};

class PatternLockFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    flowchart::Flowchart* story = nullptr;
    flowchart::Flowchart* data = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    PatternLockFixture() {
        RegisterGameTypes(engine.registry());
        auto* root = engine::GameObject::Create("UICanvas", true);
        auto* game = root->AddComponent<GameFacade>();
        game->set_enabled(false);
        data = engine::GameObject::Create("Data")->AddComponent<flowchart::Flowchart>();
        data->AddVariable("Clicks", 0);
        auto& add = data->AddBlock("AnNiu3Clip").Add<flowchart::SetVariable>();
        add.variable = "Clicks";
        add.operation = flowchart::SetOperation::Add;
        add.value.value = 1;
        game->DataFlowchart = data;
        story = engine::GameObject::Create("Story")->AddComponent<flowchart::Flowchart>();
        story->AddVariable("IsAllTrueMatch", false);
    }

    // Sprite k is 100 + k pixels square, so a native size tells which one was set.
    void MakeSprites(int count) {
        sprites.clear();
        for (int k = 0; k < count; ++k) {
            auto s = std::make_shared<engine::Sprite>();
            s->rect = {0, 0, 100.0f + k, 100.0f + k};
            sprites.push_back(s);
        }
    }

    // A lock of `mode` with `spriteCount` sprites and the pieces given, in that order, not yet
    // enabled (set its fields, then Enable()). Pieces of MovedTx and HightTx get their picture
    // on a first child; a piece starts showing the sprite of its value when there is one
    // (HightTx: the dark segment, sprite 0).
    TuXingSuoManager* BuildLock(OrderType mode, int spriteCount, const std::vector<PieceShapes>& shapes) {
        MakeSprites(spriteCount);
        auto* root = engine::GameObject::Create("Lock", true);
        root->SetActive(false);
        lockRoot = root;
        auto* lock = root->AddComponent<TuXingSuoManager>();
        lock->OrderType = mode;
        lock->SpritesPath = sprites;
        lock->Flowchart = story;
        pieces.clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            auto* go = engine::GameObject::Create("Piece" + std::to_string(i), root->transform(), true);
            auto* own = go->AddComponent<engine::Image>();
            auto* piece = go->AddComponent<TuXing>();
            piece->CurrTxType = shapes[i].curr;
            piece->TrueTxType = shapes[i].truth;
            piece->IsCanZhuan = shapes[i].turns;
            piece->TuXingSuoManager = lock;
            engine::Image* picture = own;
            if (mode == OrderType::MovedTx || mode == OrderType::HightTx) {
                auto* child = engine::GameObject::Create("Picture", go->transform(), true);
                picture = child->AddComponent<engine::Image>();
            }
            picture->set_sprite(SpriteFor(mode, shapes[i].curr));
            for (int k = 0; k < shapes[i].segments; ++k) {
                auto* seg = engine::GameObject::Create("Segment" + std::to_string(k), go->transform(), true);
                auto* image = seg->AddComponent<engine::Image>();
                image->set_sprite(sprites.empty() ? nullptr : sprites[0]);
                piece->HightTxImg.emplace_back(image);
            }
            pieces.push_back(piece);
        }
        return lock;
    }

    // Makes the lock ready, as the first frame of its scene would.
    void Enable() { lockRoot->SetActive(true); }

    std::shared_ptr<engine::Sprite> SpriteFor(OrderType mode, TXType value) const {
        if (mode == OrderType::HightTx) return sprites.empty() ? nullptr : sprites[0];
        size_t k = static_cast<size_t>(value);
        return k < sprites.size() ? sprites[k] : nullptr;
    }

    int Clicks() const { return data->GetIntegerVariable("Clicks"); }
    bool Solved() const { return story->GetBooleanVariable("IsAllTrueMatch"); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }

    std::vector<TuXing*> pieces;
    engine::GameObject* lockRoot = nullptr;
};

}  // namespace puzzletest
