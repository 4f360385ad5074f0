// Buttons, sliders and event triggers, built in code and from scene files with bindings by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

using namespace engine;
using namespace uitest;
using ::testing::ElementsAre;

namespace {

// The target of editor bindings.
class Counter : public Behaviour {
public:
    void Ping() { Events().push_back("Ping"); }
    void Add(int n) { Events().push_back("Add " + std::to_string(n)); }
    // Logs a rounded percentage, because 0.9f is slightly below 0.9 and truncating or printing the
    // raw float would make the expected text fragile.
    void SetLevel(float v) { Events().push_back("Level " + std::to_string(std::lround(v * 100))); }
};

class ControlsTest : public UIFixture {
protected:
    // As a member it exists before the constructor body below hands its path to the engine, and it
    // is deleted with the fixture.
    TempFolder files;
    // Scene files name component types and methods by string, so Counter and its methods must be
    // registered before a scene that refers to them is loaded.
    ControlsTest() {
        engine.registry()
            .Register<Counter, Behaviour>("Counter")
            .Method("Ping", &Counter::Ping)
            .Method("Add", &Counter::Add)
            .Method("SetLevel", &Counter::SetLevel);
        engine.resources().AddRoot(files.root());
    }
    // Writes the objects as Scenes/Test.json, the file the engine looks up for the scene name
    // "Test", and runs one frame so that the layout is in place before a test sends pointer
    // events.
    void LoadScene(const nlohmann::json& objects) {
        files.Write("Scenes/Test.json", nlohmann::json{{"objects", objects}}.dump());
        engine.LoadSceneNow("Test");
        Tick();
    }
    // A full-screen canvas holding `children`, plus the binding target "counter".
    static nlohmann::json CanvasWith(nlohmann::json children) {
        // The canvas has to stay first: the load error test checks paths that begin with
        // /objects/0/children/0. The binding target comes after it, so references in the children
        // point forward to an object further down the file.
        return nlohmann::json::array(
            {{{"name", "Canvas"}, {"rect", nlohmann::json::object()}, {"components", {{{"type", "Canvas"}}}},
              {"children", std::move(children)}},
             {{"name", "Logic"}, {"id", "counter"}, {"components", {{{"type", "Counter"}}}}}});
    }
    // Lower-left anchored rectangle at screen x, y.
    static nlohmann::json RectAt(float x, float y, float w, float h) {
        return {{"anchorMin", {0, 0}}, {"anchorMax", {0, 0}}, {"pivot", {0, 0}}, {"anchoredPosition", {x, y}},
                {"sizeDelta", {w, h}}};
    }
};

// The bindings run in the order of the onClick array, the second with its fixed argument 5. The
// listener is added after loading and runs after both.
TEST_F(ControlsTest, ButtonRunsItsBindingsByNameThenItsListeners) {
    LoadScene(CanvasWith({{{"name", "Play"},
                           {"rect", RectAt(100, 100, 200, 80)},
                           {"components",
                            {{{"type", "Image"}, {"color", {1, 1, 1, 1}}},
                             {{"type", "Button"},
                              {"onClick",
                               {{{"target", {{"ref", "counter"}}}, {"method", "Ping"}},
                                {{"target", {{"ref", "counter"}}}, {"method", "Add"}, {"arg", 5}}}}}}}}}));
    auto* button = GameObject::Find("Play")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.AddListener([] { Events().push_back("listener"); });

    Click({150, 120});
    EXPECT_THAT(Events(), ElementsAre("Ping", "Add 5", "listener"));
    Events().clear();
    Click({50, 50});  // beside it
    EXPECT_TRUE(Events().empty());
}

// The button's own flag and those of the groups above it must all hold. The search climbs from the
// innermost group and ends at one that ignores its parents, so a panel above that group no longer
// counts. A disabled button does not react either.
TEST_F(ControlsTest, ButtonsIgnoreClicksUnlessInteractableAllTheWayUp) {
    GameObject* panel = GameObject::Create("Panel", canvasObject->transform(), true);
    Place(panel, {0, 0, 500, 500});
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::Create("Inner", panel->transform(), true);
    Place(inner, {0, 0, 500, 500});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    GameObject* go = AddImage("Ok", {0, 0, 100, 100}, inner->transform());
    auto* button = go->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    struct Case {
        bool button, panel, inner, innerIgnoresParents, enabled;
        int expectedClicks;
    };
    const Case cases[] = {
        {true, true, true, false, true, 1},
        {false, true, true, false, true, 0},
        {true, false, true, false, true, 0},
        {true, true, false, false, true, 0},
        {true, false, true, true, true, 1},  // the inner group stops looking further up
        {true, true, true, false, false, 0},
    };
    for (const Case& c : cases) {
        button->set_interactable(c.button);
        panelGroup->set_interactable(c.panel);
        innerGroup->set_interactable(c.inner);
        innerGroup->set_ignoreParentGroups(c.innerIgnoresParents);
        button->set_enabled(c.enabled);
        clicks = 0;
        Click({50, 50});
        EXPECT_EQ(clicks, c.expectedClicks) << c.button << c.panel << c.inner << c.innerIgnoresParents << c.enabled;
    }
}

TEST_F(ControlsTest, ButtonTintsItsGraphicByState) {
    GameObject* go = AddImage("Ok", {200, 200, 100, 100});
    auto* button = go->AddComponent<Button>();
    Graphic* graphic = go->GetComponent<Graphic>();
    Tick();
    EXPECT_EQ(graphic->tintColor(), button->normalColor);
    MoveTo({250, 250});
    EXPECT_EQ(graphic->tintColor(), button->highlightedColor);
    Press({250, 250});
    EXPECT_EQ(graphic->tintColor(), button->pressedColor);
    Release({250, 250});
    // The pointer is still over the button after the release, so it returns to highlighted rather
    // than normal.
    EXPECT_EQ(graphic->tintColor(), button->highlightedColor);
    button->set_interactable(false);
    EXPECT_EQ(graphic->tintColor(), button->disabledColor);
    EXPECT_EQ(Render().batches.at(0).vertices[0].color.a, 128) << "the tint is drawn";
}

// The track runs from x 100 to 300, so a pointer at x gives (x - 100) / 200: 150 gives 0.25 on the
// press itself, 250 gives 0.75, and 400 gives 1.5, which is clamped to 1. The y coordinate does
// not matter once the drag has begun. The value is shown through the anchors of the fill and
// handle.
TEST_F(ControlsTest, SliderTakesItsValueFromThePointer) {
    GameObject* go = AddImage("Volume", {100, 100, 200, 20});
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = GameObject::Create("Fill", go->transform(), true);
    GameObject* handle = GameObject::Create("Handle", go->transform(), true);
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    std::vector<float> changes;
    slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    Press({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(fill->rectTransform()->anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle->rectTransform()->anchorMin(), Vector2(0.25f, 0));
    MoveTo({250, 130});  // dragging, even off the slider vertically
    MoveTo({400, 130});  // clamped at the end
    Release({400, 130});
    EXPECT_THAT(changes, ElementsAre(0.25f, 0.75f, 1.0f));

    slider->set_direction(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill->rectTransform()->anchorMin(), Vector2(0, 0)) << "full: the fill covers all";
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    // Drops whatever the setters above may have reported, so that only the two clicks are counted.
    changes.clear();
    Click({163, 110});  // 31.5% from the left: 68.5% from the right edge, 6.85 -> 7
    Click({163, 110});
    EXPECT_FLOAT_EQ(slider->value(), 7);
    EXPECT_THAT(changes, ElementsAre(7.0f)) << "a value that stays the same is quiet";
    // The handle shows the rounded value, 1 - 7 / 10, not the pointer's own 0.315.
    EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMax().x, 0.3f);
}

TEST_F(ControlsTest, SliderSettersClampAndNotifyOnlyOnChange) {
    GameObject* go = AddImage("Level", {0, 0, 100, 10});
    auto* slider = go->AddComponent<Slider>();
    slider->set_minValue(2);
    slider->set_maxValue(4);
    int notified = 0;
    // Added after the range is set, so a change caused by the setters above is not counted.
    slider->onValueChanged.AddListener([&](float) { ++notified; });
    slider->set_value(9);
    slider->set_value(4);
    EXPECT_EQ(slider->value(), 4);
    EXPECT_EQ(notified, 1);
    slider->SetValueWithoutNotify(3);
    EXPECT_EQ(slider->value(), 3);
    // (3 - 2) / (4 - 2), measured from the minimum and not from zero.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_EQ(notified, 1);
}

// An eventID may be a name or a number, and an entry without a callback is accepted. A binding
// marked dynamic receives the slider's value instead of a fixed argument.
TEST_F(ControlsTest, EventTriggersAndSliderBindingsLoadFromAScene) {
    LoadScene(CanvasWith(
        {{{"name", "Lever"},
          {"rect", RectAt(0, 0, 100, 100)},
          {"components",
           {{{"type", "Image"}},
            {{"type", "EventTrigger"},
             {"triggers",
              {{{"eventID", "PointerDown"}, {"callback", {{{"target", {{"ref", "counter"}}}, {"method", "Ping"}}}}},
               {{"eventID", 4}, {"callback", {{{"target", {{"ref", "counter"}}}, {"method", "Add"}, {"arg", 3}}}}},
               {{"eventID", "PointerUp"}}}}}}}},
         {{"name", "Dial"},
          {"rect", RectAt(200, 0, 100, 20)},
          {"components",
           {{{"type", "Image"}},
            {{"type", "Slider"},
             {"value", 0.5},
             {"onValueChanged", {{{"target", {{"ref", "counter"}}}, {"method", "SetLevel"}, {"dynamic", true}}}}}}}}}));

    Click({50, 50});
    // The dial covers x 200 to 300, so 290 gives 0.9. The starting value of 0.5 must not reach the
    // binding, or a "Level 50" would come first in the log.
    Click({290, 10});
    EXPECT_THAT(Events(), ElementsAre("Ping", "Add 3", "Level 90"));
    EXPECT_FLOAT_EQ(GameObject::Find("Dial")->GetComponent<Slider>()->value(), 0.9f);
}

// The bad entries must all be found in one load: the errors are gathered into a single exception,
// so a loader that stopped at the first one would fail the later checks.
TEST_F(ControlsTest, BadEntriesAreLoadErrorsNamingThePlace) {
    nlohmann::json scene = CanvasWith({{{"name", "Lever"},
                                        {"rect", RectAt(0, 0, 100, 100)},
                                        {"components",
                                         {{{"type", "EventTrigger"},
                                           {"triggers", {{{"eventID", "PointerWiggle"}}, {{"when", "now"}}}}},
                                          {{"type", "GridLayoutGroup"}, {"padding", {{"inside", 3}}}}}}}});
    files.Write("Scenes/Bad.json", nlohmann::json{{"objects", scene}}.dump());
    try {
        engine.LoadSceneNow("Bad");
        FAIL() << "the scene loaded";
    } catch (const SceneLoadError& e) {
        std::string all = e.what();
        // The path counts from zero through the file: the canvas, its child Lever, the
        // EventTrigger, and the first trigger.
        EXPECT_NE(all.find("/objects/0/children/0/components/0/triggers/0/eventID"), std::string::npos) << all;
        EXPECT_NE(all.find("PointerWiggle"), std::string::npos) << all;
        EXPECT_NE(all.find("triggers/1/when"), std::string::npos) << all;
        EXPECT_NE(all.find("padding has no \"inside\""), std::string::npos) << all;
    }
}

}  // namespace
