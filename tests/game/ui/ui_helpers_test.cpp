// The sprite cache and the mesh effects.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/mesh_effects.h"
#include "game/ui/texture_cache.h"

namespace {

// Gives each test its own engine, with the test data as a resource root, and a canvas to hang
// elements on. The meshes of a text are built only when a frame runs, hence Tick.
class UiHelpers : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::GameObject* canvas = nullptr;
    UiHelpers() {
        engine.resources().AddRoot(std::string(LR_TEST_DATA_DIR) + "/Resources");
        canvas = engine::GameObject::Create("Canvas", true);
        canvas->AddComponent<engine::Canvas>();
    }
    void Tick() { engine.Tick(1.0f / 60.0f); }
};

TEST_F(UiHelpers, TheSpriteCacheLoadsASheetOnceAndHandsOutOnlyItsSprites) {
    canvas->AddComponent<PTextureMgr>();
    PTextureMgr* cache = PTextureMgr::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/Icons", "a")->name, "a");
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/Icons", "b")->name, "b");
    // Two sprites of one sheet cost a single load.
    EXPECT_EQ(cache->SheetLoads(), 1);
    engine::LogCapture log;
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/Icons", "Icons"), nullptr) << "the texture itself is no sprite";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "图片名:Icons;在图集中找不到"));
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/None", "a"), nullptr);
    // Asked twice on purpose: the first miss raises the count from 1 to 2 and the second must
    // leave it there.
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/None", "a"), nullptr);
    EXPECT_EQ(cache->SheetLoads(), 2) << "an empty sheet is cached too";
    // Dropping the sheet makes the next look-up load it again, which is the third load.
    cache->DeleteAtlas("Sprites/Icons");
    cache->LoadAtlasSprite("Sprites/Icons", "a");
    EXPECT_EQ(cache->SheetLoads(), 3);
}

TEST_F(UiHelpers, TheFlipMirrorsAboutTheRectangleCentre) {
    engine::GameObject* go = engine::GameObject::Create("Flipped", canvas->transform(), true);
    go->rectTransform()->set_pivot({0, 0});
    go->rectTransform()->set_sizeDelta({100, 60});  // centre (50, 30) in local space
    go->AddComponent<engine::Image>();
    auto* flip = go->AddComponent<ZLUIFlippable>();
    engine::VertexHelper vh;
    // Mirrored about (50, 30), this vertex goes to x = 2 * 50 - 60 = 40 and y = 2 * 30 - 25 = 35.
    // Its z, colour and uv must come through unchanged.
    vh.AddVert({60, 25, 3}, {1, 2, 3, 4}, {0.25f, 0.75f});
    vh.AddVert({0, 0, 0}, {}, {});
    vh.AddVert({100, 60, 0}, {}, {});
    vh.AddTriangle(0, 1, 2);
    flip->ModifyMesh(vh);
    engine::UIVertex v;
    vh.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.position.x, 60) << "both flags off: unchanged";

    flip->set_horizontal(true);
    flip->set_vertical(true);
    flip->ModifyMesh(vh);
    vh.PopulateUIVertex(v, 0);
    EXPECT_EQ(v.position.x, 40);
    EXPECT_EQ(v.position.y, 35);
    EXPECT_EQ(v.position.z, 3);
    EXPECT_EQ(v.color, (engine::Color32{1, 2, 3, 4}));
    EXPECT_EQ(v.uv0.x, 0.25f);
}

TEST_F(UiHelpers, TextSpacingMovesEachCharacterByItsIndex) {
    // Lays out one text in one frame and returns a copy of its mesh, so the vertices outlive the
    // object destroyed here. With a spacing of 0 no TextSpacing is added at all, which gives the
    // baseline to compare with.
    auto build = [&](const std::string& s, float spacing) {
        engine::GameObject* go = engine::GameObject::Create("Text", canvas->transform(), true);
        go->rectTransform()->set_sizeDelta({400, 100});
        go->AddComponent<engine::Text>()->set_text(s);
        if (spacing != 0) go->AddComponent<TextSpacing>()->_textSpacing = spacing;
        Tick();
        auto mesh = go->GetComponent<engine::Text>()->mesh();
        engine::DestroyImmediate(go);
        return mesh;
    };
    auto plain = build("abc", 0), spaced = build("abc", 2);
    ASSERT_EQ(plain.vertices.size(), 12u);
    ASSERT_EQ(spaced.vertices.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        // Each character has four vertices, so the integer division i / 4 is its index: vertices 0
        // to 3 stay, 4 to 7 move by 2 and 8 to 11 by 4.
        EXPECT_FLOAT_EQ(spaced.vertices[i].position.x - plain.vertices[i].position.x, 2.0f * static_cast<float>(i / 4)) << i;
        EXPECT_FLOAT_EQ(spaced.vertices[i].position.y, plain.vertices[i].position.y) << i;
    }
    auto one = build("a", 0), oneSpaced = build("a", 2);
    // A lone character has index 0 and so does not move, whatever the spacing.
    for (size_t i = 0; i < one.vertices.size(); ++i) EXPECT_FLOAT_EQ(oneSpaced.vertices[i].position.x, one.vertices[i].position.x);
}

}  // namespace
