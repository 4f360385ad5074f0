// References, destruction, finding by name and hierarchy order of queries.
#include <gtest/gtest.h>

#include <functional>

#include "core_probe.h"
#include "engine/game_object.h"
#include "engine/scene.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks the rules of the object tree: when references clear after destruction, what Find sees,
// the order of component queries, and how transforms and rectangles are worked out. Each test
// builds a small tree and mostly reads it back directly. Only the destruction tests run frames,
// because Destroy waits for the end of one while DestroyImmediate acts at once. The geometry tests
// expect numbers that follow from the parent's size, the anchors and the pivot.
class ObjectModel : public ::testing::Test, public EngineFixture {};

TEST_F(ObjectModel, DestroyClearsReferencesAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("Box");
    Probe* probe = go->AddComponent<Probe>();
    // The Refs can be asked after the object is gone, while go and probe are plain pointers and
    // must not be followed after the Tick.
    Ref<GameObject> objRef = go;
    Ref<Probe> compRef = probe;

    Destroy(go);
    EXPECT_TRUE(objRef) << "a destroyed object stays until the frame ends";
    EXPECT_EQ(GameObject::Find("Box"), go);
    Tick();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(GameObject::Find("Box"), nullptr);
}

TEST_F(ObjectModel, DestroyImmediateClearsReferencesAtOnce) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Ref<GameObject> childRef = child;
    // The probe sits on the child and only the parent is destroyed, so this Ref shows that
    // destruction reaches the components of children.
    Ref<Probe> compRef = child->AddComponent<Probe>();

    DestroyImmediate(parent);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
    EXPECT_EQ(engine.activeScene()->rootCount(), 0);
    Tick();  // the buried objects are freed; nothing dangles
}

TEST_F(ObjectModel, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("Box");
    Ref<Probe> ref = go->AddComponent<Probe>();
    // Given a component, the call removes just that one. Given the object, it would take
    // everything on it.
    DestroyImmediate(ref.Get());
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go->IsAlive());
}

TEST_F(ObjectModel, FindSeesActiveObjectsOnly) {
    GameObject* a = GameObject::Create("Door");
    GameObject* hiddenParent = GameObject::Create("Cupboard");
    // Key itself is not switched off, only its parent, so Find has to go by the state inherited
    // from above.
    GameObject::Create("Key", hiddenParent->transform());
    hiddenParent->SetActive(false);

    EXPECT_EQ(GameObject::Find("Door"), a);
    EXPECT_EQ(GameObject::Find("Key"), nullptr) << "inactive in the hierarchy";
    EXPECT_EQ(GameObject::Find("door"), nullptr) << "names are exact";
    hiddenParent->SetActive(true);
    ASSERT_NE(GameObject::Find("Key"), nullptr);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Door"), nullptr);
}

TEST_F(ObjectModel, ComponentQueriesFollowHierarchyOrder) {
    // Root(a) -> [B(b) -> [D(d)], C(c)]: parent first, children in sibling order, subtrees whole.
    GameObject* root = GameObject::Create("Root");
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* c = GameObject::Create("C", root->transform());
    GameObject* d = GameObject::Create("D", b->transform());
    // Each label is the object's letter in lower case, so the joined labels spell the order of the
    // query.
    for (auto [go, label] : {std::pair{root, "a"}, {b, "b"}, {c, "c"}, {d, "d"}})
        go->AddComponent<Probe>()->label = label;

    auto labels = [&](bool includeInactive) {
        std::string s;
        for (Probe* p : root->GetComponentsInChildren<Probe>(includeInactive)) s += p->label;
        return s;
    };
    EXPECT_EQ(labels(false), "abdc");
    // D goes missing together with B although it was not touched: "abdc" becomes "ac".
    b->SetActive(false);
    EXPECT_EQ(labels(false), "ac");
    EXPECT_EQ(labels(true), "abdc");
    // C now comes before B, and D stays right behind its parent B: a, c, b, d.
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(labels(true), "acbd");

    // Base types match too, and by registered name.
    EXPECT_EQ(root->GetComponent<MonoBehaviour>(), root->GetComponent<Probe>());
    EXPECT_EQ(root->GetComponent("MonoBehaviour"), root->GetComponent<Probe>());
    // B is at index 1 because C was moved to the front above.
    EXPECT_EQ(root->transform()->GetChild(1), b->transform());
}

TEST_F(ObjectModel, SetParentKeepsWorldPlacementWhenAsked) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->set_localPosition({100, 50, 0});
    parent->transform()->SetLocalRotationZ(90);
    GameObject* child = GameObject::Create("Child");
    child->transform()->set_localPosition({10, 0, 0});

    // With true the world placement stays and the local values change. The child remains at (10,
    // 0) with angle 0, which under a parent at (100, 50) turned by 90 degrees means local (-50,
    // 90).
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_NEAR(child->transform()->eulerZ(), 0, 1e-3);

    child->transform()->SetParent(nullptr, false);
    // The step above changed the local position, so it is set again before the second case.
    child->transform()->set_localPosition({10, 0, 0});
    // With false the local values stay and the world placement changes: (10, 0) turned by 90
    // degrees is (0, 10), and the parent's (100, 50) added gives (100, 60).
    child->transform()->SetParent(parent->transform(), false);
    p = child->transform()->position();
    EXPECT_NEAR(p.x, 100, 1e-3) << "local (10, 0) turned by 90 degrees";
    EXPECT_NEAR(p.y, 60, 1e-3);
}

TEST_F(ObjectModel, RotationReadsInZeroTo360) {
    GameObject* go = GameObject::Create("Dial");
    // Whole turns are taken off or added: -90 + 360 = 270 and 450 - 360 = 90. Full turns must read
    // as 0; a value just below 360 would fail, since plain numbers are compared.
    for (auto [set, read] : {std::pair{-90.f, 270.f}, {450.f, 90.f}, {360.f, 0.f}, {-720.f, 0.f}}) {
        go->transform()->SetLocalRotationZ(set);
        EXPECT_NEAR(go->transform()->localEulerAngles().z, read, 1e-3) << set;
    }
}

TEST_F(ObjectModel, RectTransformOffsetsAndStretch) {
    GameObject* parent = GameObject::Create("Panel", true);
    parent->rectTransform()->set_sizeDelta({1000, 2000});
    GameObject* child = GameObject::Create("Inner", parent->transform(), true);
    RectTransform* rt = child->rectTransform();
    // Anchors from (0, 0) to (1, 1) stretch the child over the whole parent, so the offsets below
    // are distances from the parent's edges.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
    rt->set_offsetMin({10, 20});
    rt->set_offsetMax({-30, -40});
    Rect r = rt->rect();
    // The width is 1000 - 10 - 30 = 960 and the height 2000 - 20 - 40 = 1940.
    EXPECT_FLOAT_EQ(r.width, 960);
    EXPECT_FLOAT_EQ(r.height, 1940);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The parent is centred on the origin and reaches from -500 to 500 and from -1000 to 1000.
    // Corner 0 is the lower left and corner 2 the upper right.
    EXPECT_FLOAT_EQ(corners[0].x, -500 + 10);
    EXPECT_FLOAT_EQ(corners[2].y, 1000 - 40);
}

// A stretched rectangle read before each change it depends on (its own fields, its parent's
// size, another parent) shows the change at the next read.
TEST_F(ObjectModel, AStretchedRectFollowsEveryChangeItDependsOn) {
    GameObject* parent = GameObject::Create("Panel", true);
    GameObject* other = GameObject::Create("Other", true);
    other->rectTransform()->set_sizeDelta({300, 400});
    GameObject* child = GameObject::Create("Inner", parent->transform(), true);
    RectTransform* rt = child->rectTransform();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
    // The steps build on one another, so their order matters. The width goes 1000, then 1000 - 100
    // = 900, then 500 - 100 = 400 when the anchors span half the parent, then 150 - 100 = 50 under
    // the 300 wide parent. Moving the pivot to (0, 0) keeps the size and brings the rectangle's
    // corner to the origin.
    const std::pair<std::function<void()>, Rect> steps[] = {
        {[&] { parent->rectTransform()->set_sizeDelta({1000, 2000}); }, {-500, -1000, 1000, 2000}},
        {[&] { rt->set_sizeDelta({-100, 0}); }, {-450, -1000, 900, 2000}},
        {[&] { rt->set_pivot({0, 0}); }, {0, 0, 900, 2000}},
        {[&] { rt->set_anchorMax({0.5f, 1}); }, {0, 0, 400, 2000}},
        {[&] { child->transform()->SetParent(other->transform(), false); }, {0, 0, 50, 400}},
    };
    for (const auto& [change, expected] : steps) {
        (void)rt->rect();  // read before the change
        // The rectangle was read just before, so a stored result that this change does not drop
        // would come back below and fail the comparison.
        change();
        Rect r = rt->rect();
        EXPECT_FLOAT_EQ(r.x, expected.x);
        EXPECT_FLOAT_EQ(r.y, expected.y);
        EXPECT_FLOAT_EQ(r.width, expected.width);
        EXPECT_FLOAT_EQ(r.height, expected.height);
    }
    // Under a plain transform a rectangle is just its size.
    GameObject* plain = GameObject::Create("Plain");
    // Created without the flag that the other objects here pass as true, so it has no
    // RectTransform.
    EXPECT_EQ(plain->rectTransform(), nullptr);
    child->transform()->SetParent(plain->transform(), false);
    // With no parent rectangle to stretch over, only the size delta (-100, 0) is left, and the
    // negative width is given back unclamped.
    EXPECT_FLOAT_EQ(rt->rect().width, -100);
    EXPECT_FLOAT_EQ(rt->rect().height, 0);
}

}  // namespace
