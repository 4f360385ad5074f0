// A stage for UI tests: an engine, an overlay canvas filling the default 1080 x 1920 screen (so
// canvas units are screen pixels), helpers to place images by screen rectangle and to drive the
// mouse and touches, and a component that records every pointer event it receives.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render_list.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace uitest {

using namespace engine;

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// Records "<object>:<event>" for every pointer event, and the deltas of its drags.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    std::vector<Vector2> dragDeltas;
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& d) override {
        Note("Drag");
        dragDeltas.push_back(d.delta);
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }

private:
    void Note(const char* what) { Events().push_back(name() + ":" + what); }
};

// Clicks only; for objects that must not take drags or hovers.
class ClickRecorder : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { Events().push_back(name() + ":Click"); }
};

// A folder of resource files for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("lr-ui-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() { std::filesystem::remove_all(root_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    void Write(const std::string& relative, const std::string& text) const {
        auto p = root_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string root() const { return root_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

class UIFixture : public ::testing::Test {
protected:
    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    UIFixture() {
        Events().clear();
        canvasObject = GameObject::Create("Canvas", true);
        canvas = canvasObject->AddComponent<Canvas>();
        Tick();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }

    // A rectangle anchored at its parent's lower-left corner, pivot there too: under the
    // fixture's canvas x, y are screen pixels.
    static void Place(GameObject* go, Rect r) {
        RectTransform* rt = go->rectTransform();
        rt->set_anchorMin({0, 0});
        rt->set_anchorMax({0, 0});
        rt->set_pivot({0, 0});
        rt->set_anchoredPosition({r.x, r.y});
        rt->set_sizeDelta({r.width, r.height});
    }

    GameObject* AddImage(const std::string& name, Rect r, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject->transform(), true);
        Place(go, r);
        go->AddComponent<Image>();
        return go;
    }

    void Mouse(InputEvent::Type type, Vector2 p) {
        engine.QueueInput(InputEvent{type, p, 0, 0});
        Tick();
    }
    void MoveTo(Vector2 p) { Mouse(InputEvent::Type::MouseMove, p); }
    void Press(Vector2 p) { Mouse(InputEvent::Type::MouseDown, p); }
    void Release(Vector2 p) { Mouse(InputEvent::Type::MouseUp, p); }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }
    void Touch(InputEvent::Type type, Vector2 p, int finger = 0) {
        engine.QueueInput(InputEvent{type, p, 0, finger});
        Tick();
    }

    RenderList Render() {
        RenderList list;
        engine.ui().BuildRenderList(list);
        return list;
    }
};

}  // namespace uitest
