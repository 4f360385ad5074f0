// Graphic meshes: what an image builds, when meshes are rebuilt, mesh effects, and the order and
// colours of the draw list.
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mesh_effect.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;

namespace {

// Drives images from their properties to the mesh they build and on to the batches handed to the
// renderer. A test changes a property, lets Tick() rebuild what was marked, then reads either
// mesh(), whose positions are local and relative to the pivot, or Render(), whose positions are
// screen pixels. Mesh effects sit between the two: they rewrite the vertices while the graphic
// rebuilds, so the drawn batch shows their result. Several expectations depend on that order,
// since a value read before the rebuild is still the old one.
class GraphicTest : public UIFixture {};

// Moves every vertex right by `offset`; the offset is a plain field, so a change needs
// SetVerticesDirty to show.
class Shift : public BaseMeshEffect {
public:
    float offset = 0;
    void ModifyMesh(VertexHelper& vh) override {
        // One scratch vertex is filled, moved and written back for each index, so the vertex count
        // and the indices stay as the image built them.
        UIVertex v;
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            vh.PopulateUIVertex(v, i);
            v.position.x += offset;
            vh.SetUIVertex(v, i);
        }
    }
};

// Mirrors the mesh about the rectangle's centre through the triangle stream, the way the game's
// flip effect works.
class MirrorX : public BaseMeshEffect {
public:
    void ModifyMesh(VertexHelper& vh) override {
        // The rectangle is local too, so its centre is zero only for a centred pivot. It does not
        // follow vertices that an earlier effect moved.
        Rect r = graphic()->rectTransform()->rect();
        float cx = r.x + r.width / 2;
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        // Reflection about cx: with cx 50, an x of 10 becomes 90 and an x of 110 becomes -10.
        for (UIVertex& v : stream) v.position.x = 2 * cx - v.position.x;
        // The stream replaces the mesh and shares no corners, so a quad of four vertices comes
        // back as six.
        vh.AddUIVertexTriangleStream(stream);
    }
};

TEST_F(GraphicTest, AnImageIsOneQuadAroundThePivot) {
    GameObject* go = AddImage("Picture", {0, 0, 0, 0});
    RectTransform* rt = go->rectTransform();
    // A quarter of the 200 width lies left of the pivot and half of the 100 height below it, so x
    // runs from -50 to 150 and y from -50 to 50.
    rt->set_pivot({0.25f, 0.5f});
    rt->set_sizeDelta({200, 100});
    auto* image = go->GetComponent<Image>();
    image->set_color({1, 0, 0, 0.5f});
    Tick();

    const UIMesh& mesh = image->mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].position, Vector3(-50, -50, 0));  // lower-left
    EXPECT_EQ(mesh.vertices[1].position, Vector3(-50, 50, 0));   // upper-left
    EXPECT_EQ(mesh.vertices[2].position, Vector3(150, 50, 0));   // upper-right
    EXPECT_EQ(mesh.vertices[3].position, Vector3(150, -50, 0));  // lower-right
    // Both triangles use the diagonal from corner 0 to corner 2. Effects that walk the triangle
    // stream rely on this order.
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // Half alpha is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(mesh.vertices[0].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(mesh.vertices[0].uv0, Vector2(0, 1));
    EXPECT_EQ(mesh.vertices[2].uv0, Vector2(1, 0));
    EXPECT_EQ(Render().batches.at(0).texture, nullptr) << "no sprite: a solid colour";

    auto texture = std::make_shared<Texture>();
    texture->width = 200;
    texture->height = 100;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    // In a 200 x 100 texture this rectangle spans u from 50/200 to 150/200 and v from 20/100 at
    // the top to 60/100 at the bottom.
    sprite->rect = {50, 20, 100, 40};
    image->set_sprite(sprite);
    Tick();
    EXPECT_EQ(image->mesh().vertices[0].uv0, Vector2(0.25f, 0.6f)) << "v runs down: the bottom edge is v1";
    EXPECT_EQ(image->mesh().vertices[2].uv0, Vector2(0.75f, 0.2f));
    EXPECT_EQ(Render().batches.at(0).texture, texture);

    // The native size is the sprite's 100 x 40 rectangle, not the whole texture. The pivot stays
    // at a quarter, which leaves 75 to its right.
    image->SetNativeSize();
    Tick();
    EXPECT_EQ(rt->sizeDelta(), Vector2(100, 40));
    EXPECT_EQ(image->mesh().vertices[2].position, Vector3(75, 20, 0));
}

TEST_F(GraphicTest, MeshEffectsChangeTheDrawnMeshOnlyOnceMarkedDirty) {
    GameObject* go = AddImage("Arrow", {100, 100, 40, 20});
    auto* image = go->GetComponent<Image>();
    Tick();
    ASSERT_EQ(image->mesh().vertices[0].position.x, 0);
    // The Tick() above has already used up the marks, so this second rebuild in a row has nothing
    // to do and says so.
    EXPECT_FALSE(engine.ui().Rebuild()) << "nothing marked: nothing rebuilt";

    auto* shift = go->AddComponent<Shift>();
    shift->offset = 5;
    Tick();  // adding (enabling) an effect marks the graphic
    EXPECT_EQ(image->mesh().vertices[0].position.x, 5);
    // The object's corner at 100 plus the shift of 5: the batch is built from the mesh after the
    // effects.
    EXPECT_EQ(Render().batches.at(0).vertices[0].position, Vector2(105, 100));

    shift->offset = 9;
    Tick();
    EXPECT_EQ(image->mesh().vertices[0].position.x, 5) << "a plain field change is not seen by itself";
    image->SetVerticesDirty();
    Tick();
    EXPECT_EQ(image->mesh().vertices[0].position.x, 9);

    // Disabling marks the graphic just as enabling does; without that the mesh would keep the
    // shift of 9.
    shift->set_enabled(false);
    Tick();
    EXPECT_EQ(image->mesh().vertices[0].position.x, 0);
}

TEST_F(GraphicTest, EffectsRunInComponentOrderOnTheTriangleStream) {
    GameObject* go = AddImage("Hand", {0, 0, 100, 50});
    auto* image = go->GetComponent<Image>();
    // The order of these two additions decides the result: mirrored first, the quad would stay at
    // 0..100 and the shift would then leave it at 10..110.
    go->AddComponent<Shift>()->offset = 10;
    go->AddComponent<MirrorX>();
    Tick();

    // Shifted to x 10..110, then mirrored about the centre 50 to -10..90; as a stream, six
    // vertices and indices 0..5.
    const UIMesh& mesh = image->mesh();
    ASSERT_EQ(mesh.vertices.size(), 6u);
    EXPECT_EQ(mesh.indices, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(mesh.vertices[0].position, Vector3(90, 0, 0));   // was the lower-left
    EXPECT_EQ(mesh.vertices[2].position, Vector3(-10, 50, 0));  // was the upper-right
}

TEST_F(GraphicTest, AChangedRectangleRebuildsTheMesh) {
    GameObject* panel = AddImage("Panel", {0, 0, 400, 400});
    GameObject* fill = GameObject::Create("Fill", panel->transform(), true);
    fill->rectTransform()->set_anchorMin({0, 0});
    fill->rectTransform()->set_anchorMax({1, 1});
    // With the anchors on the parent's opposite corners, sizeDelta is what is added to the
    // parent's size, so zero means exactly as large. The default pivot is the centre, hence 200 as
    // half of 400.
    fill->rectTransform()->set_sizeDelta({0, 0});
    auto* image = fill->AddComponent<Image>();
    Tick();
    EXPECT_EQ(image->mesh().vertices[2].position, Vector3(200, 200, 0));

    panel->rectTransform()->set_sizeDelta({100, 60});  // the stretched child follows
    Tick();
    EXPECT_EQ(image->mesh().vertices[2].position, Vector3(50, 30, 0));

    panel->rectTransform()->set_anchoredPosition({300, 300});  // a move keeps the local mesh
    Tick();
    EXPECT_EQ(image->mesh().vertices[2].position, Vector3(50, 30, 0));
    // Batch 1 is the child, drawn after its panel. The panel's lower-left corner is now at 300,
    // 300, and its 100 x 60 size puts the upper-right one at 400, 360.
    EXPECT_EQ(Render().batches.at(1).vertices[2].position, Vector2(400, 360));
}

TEST_F(GraphicTest, DrawOrderIsHierarchyOrderWithinCanvasesSortedByOrder) {
    // The red channel serves as a name for each image in the draw list: 0.1 becomes 26, 0.2
    // becomes 51, 0.3 becomes 77 and 0.4 becomes 102.
    auto tag = [](GameObject* go, float r) { go->GetComponent<Image>()->set_color({r, 0, 0, 1}); };
    GameObject* parent = AddImage("Parent", {0, 0, 100, 100});
    tag(parent, 0.1f);
    tag(AddImage("Child", {0, 0, 10, 10}, parent->transform()), 0.2f);
    GameObject* sibling = AddImage("Sibling", {0, 0, 100, 100});
    tag(sibling, 0.3f);
    GameObject* popupObject = GameObject::Create("Popup", true);
    auto* popup = popupObject->AddComponent<Canvas>();
    tag(AddImage("Dialog", {0, 0, 10, 10}, popupObject->transform()), 0.4f);
    Tick();

    auto order = [&] {
        std::vector<int> reds;
        for (const RenderBatch& b : Render().batches) reds.push_back(static_cast<int>(b.vertices[0].color.r));
        return reds;
    };
    // A child comes directly after its parent and before the parent's next sibling; the second
    // canvas follows as a whole.
    EXPECT_EQ(order(), (std::vector<int>{26, 51, 77, 102}));
    // The lower order moves the whole popup canvas to the front of the list, which means it is
    // drawn first and lies underneath.
    popup->sortingOrder = -1;
    sibling->transform()->SetAsFirstSibling();
    Tick();
    EXPECT_EQ(order(), (std::vector<int>{102, 77, 26, 51}));
}

TEST_F(GraphicTest, GroupAlphasMultiplyIntoTheDrawnColours) {
    GameObject* outer = GameObject::Create("Outer", canvasObject->transform(), true);
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    GameObject* inner = AddImage("Inner", {0, 0, 100, 100}, outer->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();  // on the graphic's own object
    inner->GetComponent<Image>()->set_color({1, 1, 1, 0.8f});

    struct Case {
        float outerAlpha, innerAlpha;
        bool innerIgnoresParents;
        int expectedAlpha;  // of 255; -1 for not drawn
    };
    // The image's own alpha of 0.8 takes part in each row: 0.8 x 0.5 x 0.5 is 0.2, or 51 of 255.
    // Ignoring parents drops only the outer factor, giving 0.4, or 102, and it also brings back a
    // graphic whose outer group is at zero.
    const Case cases[] = {
        {1, 1, false, 204},
        {0.5f, 0.5f, false, 51},
        {0.5f, 0.5f, true, 102},
        {0, 1, false, -1},
        {0, 1, true, 204},
    };
    for (const Case& c : cases) {
        outerGroup->set_alpha(c.outerAlpha);
        innerGroup->set_alpha(c.innerAlpha);
        innerGroup->set_ignoreParentGroups(c.innerIgnoresParents);
        // Each row differs from the one before in an alpha or in the ignore flag, so setting a
        // group must be enough to cause a rebuild.
        EXPECT_TRUE(engine.ui().Rebuild());
        RenderList list = Render();
        SCOPED_TRACE(testing::Message() << c.outerAlpha << " x " << c.innerAlpha << " ignore " << c.innerIgnoresParents);
        if (c.expectedAlpha < 0) {
            EXPECT_TRUE(list.batches.empty());
        } else {
            // An assertion that ends the test here, because the next line indexes the first batch.
            ASSERT_EQ(list.batches.size(), 1u);
            EXPECT_EQ(list.batches[0].vertices[0].color.a, c.expectedAlpha);
        }
    }
}

}  // namespace
