// The sprite cache, the mesh effects, the small scene components and the toast.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui_helpers/mesh_effects.h"
#include "game/ui_helpers/game_tool.h"
#include "game/ui_helpers/texture_cache.h"
#include "game/ui_helpers/toast.h"
#include "game/ui_helpers/ui_helpers.h"

namespace {

// Each test has a fresh engine and a root object named "Canvas". The name counts: the return
// button measures its place from the object so named.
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

// The load counter tells a cached answer from a new read: 1 after two sprites of one sheet, 2
// after a missing sheet asked for twice, and 3 once the first sheet has been dropped and is needed
// again.
TEST_F(UiHelpers, TheSpriteCacheLoadsASheetOnceAndHandsOutOnlyItsSprites) {
    canvas->AddComponent<PTextureMgr>();
    PTextureMgr* cache = PTextureMgr::Instance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/Icons", "a")->name, "a");
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/Icons", "b")->name, "b");
    EXPECT_EQ(cache->SheetLoads(), 1);
    engine::LogCapture log;
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/Icons", "Icons"), nullptr) << "the texture itself is no sprite";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "图片名:Icons;在图集中找不到"));
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/None", "a"), nullptr);
    EXPECT_EQ(cache->LoadAtlasSprite("Sprites/None", "a"), nullptr);
    EXPECT_EQ(cache->SheetLoads(), 2) << "an empty sheet is cached too";
    cache->DeleteAtlas("Sprites/Icons");
    cache->LoadAtlasSprite("Sprites/Icons", "a");
    EXPECT_EQ(cache->SheetLoads(), 3);
}

TEST_F(UiHelpers, TheFlipMirrorsAboutTheRectangleCentre) {
    engine::GameObject* go = engine::GameObject::Create("Flipped", canvas->transform(), true);
    // With the pivot in the lower left corner the centre is not the local origin. A flip that
    // merely changed the sign of the coordinates would give -60 and not the 40 expected below.
    go->rectTransform()->set_pivot({0, 0});
    go->rectTransform()->set_sizeDelta({100, 60});  // centre (50, 30) in local space
    go->AddComponent<engine::Image>();
    auto* flip = go->AddComponent<ZLUIFlippable>();
    engine::VertexHelper vh;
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
    // The y is mirrored about 30: 2 * 30 - 25 = 35.
    EXPECT_EQ(v.position.y, 35);
    EXPECT_EQ(v.position.z, 3);
    EXPECT_EQ(v.color, (engine::Color32{1, 2, 3, 4}));
    EXPECT_EQ(v.uv0.x, 0.25f);
}

TEST_F(UiHelpers, TextSpacingMovesEachCharacterByItsIndex) {
    // Spacing takes effect while the text's mesh is built, so the component is added before the
    // frame runs. The mesh is copied before the object goes, and each call leaves the canvas as it
    // was.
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
        // Dividing by the four vertices of a character gives its index, so "c", with vertices 8 to
        // 11, moves by 2 * 2 = 4.
        EXPECT_FLOAT_EQ(spaced.vertices[i].position.x - plain.vertices[i].position.x, 2.0f * static_cast<float>(i / 4)) << i;
        EXPECT_FLOAT_EQ(spaced.vertices[i].position.y, plain.vertices[i].position.y) << i;
    }
    auto one = build("a", 0), oneSpaced = build("a", 2);
    // The first character is never moved, so a text of one character looks the same with and
    // without spacing.
    for (size_t i = 0; i < one.vertices.size(); ++i) EXPECT_FLOAT_EQ(oneSpaced.vertices[i].position.x, one.vertices[i].position.x);
}

// Return_Bt: the button's horizontal place is fixed relative to "Canvas" (anchored at its
// centre), its height kept and moved by Yoffset, and it goes back under its own parent.
TEST_F(UiHelpers, AReturnButtonTakesItsOffsetFromTheCanvasAndKeepsItsParent) {
    canvas->rectTransform()->set_sizeDelta({1000, 2000});
    engine::GameObject* group = engine::GameObject::Create("Group", canvas->transform(), true);
    // Before the frame the button is at x = 300 - 50 = 250 from the canvas centre. The group's
    // shift is there to show that Xoffset is measured from the canvas: measured from the group,
    // the button would end at -100.
    group->rectTransform()->set_anchoredPosition({300, 100});
    engine::GameObject* button = engine::GameObject::Create("Back", group->transform(), true);
    button->rectTransform()->set_anchoredPosition({-50, 40});
    auto* back = button->AddComponent<Return_Bt>();
    // The offsets are set before the first frame, in which the component places the button.
    back->Xoffset = -400;
    back->Yoffset = 10;
    Tick();
    EXPECT_EQ(button->transform()->parent(), group->transform());
    engine::Vector3 world = button->transform()->position(), canvasCentre = canvas->transform()->position();
    // The button's own x of -50 plays no part in the result, while its y of 40 and the group's 100
    // both remain in the height.
    EXPECT_NEAR(world.x - canvasCentre.x, -400, 1e-3);
    EXPECT_NEAR(world.y - canvasCentre.y, 100 + 40 + 10, 1e-3);
}

TEST_F(UiHelpers, HidingScriptsHideTheirObjectOrItsClicksOnly) {
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", canvas->transform(), true);
    auto* image = hidden->AddComponent<engine::Image>();
    // A child with its own graphic shows how far each script reaches: hiding goes down to the
    // children, while the raycast script stops at its own object.
    engine::GameObject* inner = engine::GameObject::Create("Inner", hidden->transform(), true);
    auto* innerImage = inner->AddComponent<engine::Image>();
    hidden->AddComponent<HideSceneObjectScript>();

    engine::GameObject* deaf = engine::GameObject::Create("Deaf", canvas->transform(), true);
    auto* deafImage = deaf->AddComponent<engine::Image>();
    auto* deafText = deaf->AddComponent<engine::Text>();
    engine::GameObject* below = engine::GameObject::Create("Below", deaf->transform(), true);
    auto* belowImage = below->AddComponent<engine::Image>();
    deaf->AddComponent<HideRaycastScript>();
    Tick();

    EXPECT_FALSE(hidden->activeSelf());
    // Both graphics are cleared as well as the object being deactivated, so they would stay
    // invisible and deaf to clicks even if it were activated again.
    for (engine::Image* i : {image, innerImage}) {
        EXPECT_EQ(i->color(), engine::Color(0, 0, 0, 0));
        EXPECT_FALSE(i->raycastTarget());
    }
    EXPECT_TRUE(deaf->activeSelf());
    EXPECT_FALSE(deafImage->raycastTarget());
    EXPECT_FALSE(deafText->raycastTarget());
    EXPECT_TRUE(belowImage->raycastTarget()) << "only its own object's graphics";
    // Only the clicks are taken away; the picture keeps its colour.
    EXPECT_EQ(deafImage->color(), engine::Color::white());
}

// The desktop's toast shows the text over everything under "UICanvas" for a moment.
TEST_F(UiHelpers, AToastShowsOverTheGameForAMoment) {
    // The toast looks for a root named "UICanvas", which the fixture's "Canvas" is not.
    engine::GameObject* root = engine::GameObject::Create("UICanvas", true);
    root->AddComponent<engine::Canvas>();
    // A sibling for the toast to be drawn over; without it the order checked below would prove
    // nothing.
    engine::GameObject::Create("Panel", root->transform(), true);
    toast::Show("Saved");
    Tick();
    engine::Transform* shown = root->transform()->Find("Toast");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject()->activeInHierarchy());
    // Later siblings are drawn on top of earlier ones, so the last index is the front.
    EXPECT_EQ(shown->GetSiblingIndex(), root->transform()->childCount() - 1) << "drawn over the rest";
    EXPECT_EQ(shown->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), "Saved");
    // Stops half a second before the first toast would end. After one more second its time is over
    // by about 0.5 s, so the toast still being visible shows that the second call started the time
    // afresh.
    engine.RunFor(toast::kSeconds - 0.5f);
    toast::Show("Again");  // a new toast starts its own moment
    engine.RunFor(1.0f);
    EXPECT_TRUE(shown->gameObject()->activeSelf());
    // Read through the pointer found for the first toast: the second call reuses that object and
    // changes its text.
    EXPECT_EQ(shown->Find("Text")->gameObject()->GetComponent<engine::Text>()->text(), "Again");
    engine.RunFor(toast::kSeconds);
    // The toast is deactivated when its time is over, not destroyed, so the pointer can still be
    // used here.
    EXPECT_FALSE(shown->gameObject()->activeSelf());
}

}  // namespace
