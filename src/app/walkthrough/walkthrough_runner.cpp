/*
 * Plays parsed walkthrough steps against a live engine and reports the first that does not hold.
 * Run ticks one frame, then passes the steps in order to Perform, which queues input and ticks the
 * engine for an action, or hands the step to Expect, which reads game state. Results travel as
 * strings: empty means the step held, otherwise the text says what was found, and Run puts the
 * file, line and source in front. The last pointer position is kept between steps, because a drag
 * starts from wherever the previous pointer action ended.
 */
#include "app/walkthrough/walkthrough_runner.h"

#include "engine/ui/visibility.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "game/common/io_utility.h"
#include "game/common/json_text.h"

namespace app {
namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::Vector2;

// "Name[2]" -> ("Name", 2); "Name" -> ("Name", 0).
std::pair<std::string, int> NameAndIndex(const std::string& part) {
    // "Key[2]" has its bracket at 3, so the name is the first 3 characters and the index is the
    // text between the brackets. An empty part has no bracket and returns before back() is called,
    // which needs a non-empty string.
    auto open = part.rfind('[');
    if (open == std::string::npos || part.back() != ']') return {part, 0};
    try {
        return {part.substr(0, open), std::stoi(part.substr(open + 1, part.size() - open - 2))};
    } catch (const std::exception&) {
        // Brackets that hold no number, as in "Box[a]", count as part of the name, so such objects
        // can still be found.
        return {part, 0};
    }
}

// Index 0 is the first match in the order of the candidates. Null when there are fewer matches
// than the index asks for.
GameObject* NthNamed(const std::vector<GameObject*>& candidates, const std::string& part) {
    auto [name, index] = NameAndIndex(part);
    // The index goes down only at a living object with the right name, because && stops earlier
    // otherwise. For "Key[1]" the first Key takes it from 1 to 0 and the second is returned;
    // destroyed objects take no place in the count.
    for (GameObject* go : candidates)
        if (go->IsAlive() && go->name() == name && index-- == 0) return go;
    return nullptr;
}

}  // namespace

// The engine and the log are held by reference, so both must outlive the runner. The file name
// serves only to label failures.
WalkthroughRunner::WalkthroughRunner(engine::Engine& engine, const engine::LogCapture& log, std::string file)
    : engine_(engine), log_(log), file_(std::move(file)) {
    engine_.SetAwaitSceneReads(true);
}

// Being static, it searches the engine that Engine::Current() gives rather than a runner's own.
GameObject* WalkthroughRunner::FindByPath(const std::string& path) {
    engine::Engine& e = engine::Engine::Current();
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        // After the last slash the length is npos minus start, which substr cuts to the end of the
        // path. Even an empty path yields one part, so parts[0] below exists.
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // The active scene is searched first, so its object wins over one with the same path in the
    // persistent scene.
    for (engine::Scene* scene : {e.activeScene(), e.persistentScene()}) {
        GameObject* go = NthNamed(scene->GetRootGameObjects(), parts[0]);
        // Each level settles on one object and never goes back: if the first "Room" has no "Door",
        // a second "Room" is not tried, and the script has to write "Room[1]/Door".
        for (size_t i = 1; go && i < parts.size(); ++i) {
            std::vector<GameObject*> children;
            for (auto& c : go->Children()) children.push_back(c.get());
            go = NthNamed(children, parts[i]);
        }
        if (go) return go;
    }
    return nullptr;
}

bool WalkthroughRunner::IsVisible(const GameObject& go) { return engine::ShowsOnScreen(go); }

// One engine tick, with the time step taken from the platform. Actions that queue input call this
// afterwards, so the game has run with that input before the next step looks at it.
void WalkthroughRunner::Frame() { engine_.Tick(engine_.platform().WaitForNextFrame(false)); }

// `type` is an InputEvent::Type carried as an int. The event is only queued here; the caller
// decides which events share a frame.
void WalkthroughRunner::Pointer(int type, Vector2 at) {
    InputEvent e;
    e.type = static_cast<InputEvent::Type>(type);
    e.position = at;
    engine_.QueueInput(e);
    // The next Drag starts from this point.
    pointer_ = at;
}

// Returns an empty string and fills min and max, or returns the reason there is no box and leaves
// both untouched.
std::string WalkthroughRunner::ScreenBox(const std::string& path, Vector2& min, Vector2& max) {
    GameObject* go = FindByPath(path);
    if (!go) return "there is no object " + path;
    if (!go->activeInHierarchy()) return path + " is inactive";
    auto* rect = go->rectTransform();
    if (!rect) return path + " has no layout rectangle";
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(*rect);
    // Starting values beyond the range of screen coordinates, so the first corner replaces all of
    // them.
    min = {1e30f, 1e30f};
    max = {-1e30f, -1e30f};
    for (engine::Vector3 c : corners) {
        // Without a camera the world corners are taken as pixels already. All four corners count,
        // since a rotated rectangle can have its extremes at any of them.
        Vector2 p = cam ? cam->WorldToScreenPoint(c).xy() : c.xy();
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {};
}

// A point given in the script is used as it is, with no object needed. A path gives the middle of
// the object's box: corners (100, 200) and (300, 260) give (200, 230).
std::string WalkthroughRunner::PointOf(const StepTarget& target, Vector2& out) {
    if (target.point) {
        out = *target.point;
        return {};
    }
    Vector2 min, max;
    if (auto err = ScreenBox(target.path, min, max); !err.empty()) return err;
    out = (min + max) * 0.5f;
    return {};
}

// Half a pixel of slack: edges that meet are not overlapping.
std::string WalkthroughRunner::ExpectAbove(const WalkthroughStep& step) {
    Vector2 min, max, lowerMin, lowerMax;
    if (auto err = ScreenBox(step.target.path, min, max); !err.empty()) return err;
    if (auto err = ScreenBox(step.name, lowerMin, lowerMax); !err.empty()) return err;
    // y grows upward, so the upper object's bottom edge is compared with the lower one's top. With
    // that top at 200, a bottom at 199.6 passes and one at 199.4 fails.
    if (min.y >= lowerMax.y - 0.5f) return {};
    std::ostringstream s;
    s << step.target.path << " reaches down to y " << min.y << ", below the top of " << step.name << " at y " << lowerMax.y;
    return s.str();
}

std::string WalkthroughRunner::Perform(const WalkthroughStep& step) {
    using K = WalkthroughStep::Kind;
    using T = InputEvent::Type;
    Vector2 at;
    // The position is worked out before any input is queued, so a step whose target is missing or
    // inactive fails without leaving a button half pressed.
    switch (step.kind) {
        case K::Click:
        case K::Press:
        case K::Release:
        case K::Drag:
            if (auto err = PointOf(step.target, at); !err.empty()) return err;
            break;
        default: break;
    }
    switch (step.kind) {
        // Button down and button up go into separate frames, so the game runs one frame with the
        // button held.
        case K::Click:
            Pointer(static_cast<int>(T::MouseMove), at);
            Pointer(static_cast<int>(T::MouseDown), at);
            Frame();
            Pointer(static_cast<int>(T::MouseUp), at);
            Frame();
            break;
        case K::Press:
            Pointer(static_cast<int>(T::MouseMove), at);
            Pointer(static_cast<int>(T::MouseDown), at);
            Frame();
            break;
        // Only moves the pointer: the script presses before it and releases after it. The end
        // point was fixed above, so a target that moves along with the pointer is not followed.
        case K::Drag: {
            Vector2 from = pointer_;
            constexpr int kSteps = 10;
            for (int i = 1; i <= kSteps; ++i) {
                // i starts at 1 because the pointer is already at the start. From x 0 to x 100 the
                // moves land on 10, 20 and so on up to exactly 100, one per frame.
                Pointer(static_cast<int>(T::MouseMove), Vector2::Lerp(from, at, static_cast<float>(i) / kSteps));
                Frame();
            }
            break;
        }
        case K::Release:
            Pointer(static_cast<int>(T::MouseMove), at);
            Pointer(static_cast<int>(T::MouseUp), at);
            Frame();
            break;
        case K::WaitSeconds: engine_.RunFor(static_cast<float>(step.amount), engine_.platform().fixedStep); break;
        case K::WaitFrames:
            for (long i = 0; i < static_cast<long>(step.amount); ++i) Frame();
            break;
        case K::Back: {
            InputEvent e;
            e.type = T::BackKey;
            engine_.QueueInput(e);
            Frame();
            break;
        }
        case K::Screenshot:
            if (!engine_.platform().SaveScreenshot(step.value)) return "the screenshot " + step.value + " was not written";
            break;
        // Kinds that are not actions are expectations; they tick no frame, so they see the state
        // the previous step left.
        default: return Expect(step);
    }
    return {};
}

std::string WalkthroughRunner::Expect(const WalkthroughStep& step) {
    using K = WalkthroughStep::Kind;
    // Looked up once for the cases below. Null means either no such object or a step without a
    // path, so a case that needs the object checks first.
    GameObject* go = step.target.path.empty() ? nullptr : FindByPath(step.target.path);
    auto missing = [&] { return "there is no object " + step.target.path; };
    switch (step.kind) {
        case K::ExpectScene: {
            std::string now = engine::SceneManager::ActiveSceneName();
            return now == step.name ? "" : "the running scene is " + now;
        }
        case K::ExpectActive:
            if (!go) return missing();
            return go->activeInHierarchy() ? "" : step.target.path + " is inactive";
        // A missing object fails here, whereas ExpectAbsent needs it missing. An inactive object
        // still exists, so it does not pass as absent.
        case K::ExpectInactive:
            if (!go) return missing();
            return go->activeInHierarchy() ? step.target.path + " is active" : "";
        case K::ExpectVisible:
            if (!go) return missing();
            return IsVisible(*go) ? "" : step.target.path + " is hidden";
        case K::ExpectHidden:
            if (!go) return missing();
            return IsVisible(*go) ? step.target.path + " is visible" : "";
        case K::ExpectAbsent: return go ? step.target.path + " exists" : "";
        case K::ExpectText: {
            if (!go) return missing();
            auto* text = go->GetComponent<engine::Text>();
            if (!text) return step.target.path + " has no text";
            return text->text() == step.value ? "" : "the text is \"" + text->text() + "\"";
        }
        case K::ExpectVariable: return ExpectVariable(step);
        case K::ExpectAbove: return ExpectAbove(step);
        case K::ExpectFile:
        case K::ExpectFileContains: {
            std::string path = engine_.application().persistentDataPath + "/" + step.name;
            auto content = IOUtility::ReadAllText(path);
            if (!content) return "there is no file " + path;
            // A leading byte-order mark is dropped before comparing. The plain form then wants the
            // whole content equal, line ends included; the "contains" form wants the text
            // somewhere in it.
            std::string text(game::StripBom(*content));
            if (step.kind == K::ExpectFile) return text == step.value ? "" : "the file holds " + text;
            return text.find(step.value) != std::string::npos ? "" : "the file holds " + text;
        }
        case K::ExpectLog: return log_.ContainsAny(step.value) ? "" : "no such message was logged";
        // The log covers the run from before the start scene, so a message from long before this
        // step also fails it.
        case K::ExpectNoLog: return log_.ContainsAny(step.value) ? "such a message was logged" : "";
        case K::ExpectQuit: return engine_.application().quitRequested ? "" : "the game goes on";
        default: return "not an expectation";
    }
}

WalkthroughResult WalkthroughRunner::Run(const std::vector<WalkthroughStep>& steps) {
    // The first frame is on screen before a player can act: layouts are placed, Start has run.
    Frame();
    // Stops at the first failure, as later steps build on the state earlier ones leave.
    for (const auto& step : steps) {
        using K = WalkthroughStep::Kind;
    // Once the game has ended, only the expectation that it did can hold.
        std::string failure = engine_.application().quitRequested && step.kind != K::ExpectQuit
                                  ? std::string("the game has ended")
                                  : Perform(step);
        if (!failure.empty())
            return {false, file_ + ":" + std::to_string(step.line) + ": " + step.source + "\n  failed: " + failure};
    }
    return {};
}

}  // namespace app

namespace app {

std::string WalkthroughRunner::ExpectVariable(const WalkthroughStep& step) {
    GameObject* go = FindByPath(step.target.path);
    if (!go) return "there is no object " + step.target.path;
    auto* chart = go->GetComponent<flowchart::Flowchart>();
    if (!chart) return step.target.path + " has no flowchart";
    const flowchart::Variable* var = chart->FindVariable(step.name);
    if (!var) return "the flowchart has no variable " + step.name;
    const std::string& want = step.value;
    bool same = false;
    try {
        // The type picks both the variant member to read and how the script's word is converted to
        // compare with it.
        switch (var->type()) {
            case flowchart::VariableType::Boolean:
                // Only the words "true" and "false" can match, so "1" fails even when the variable
                // is true.
                same = (want == "true" || want == "false") && std::get<bool>(var->value) == (want == "true");
                break;
            case flowchart::VariableType::Integer: same = std::get<int>(var->value) == std::stoi(want); break;
            case flowchart::VariableType::Float:
                // Floats match within 0.0001, since decimal text rarely has an exact float:
                // 0.50005 passes for 0.5, 0.5002 does not.
                same = std::abs(std::get<float>(var->value) - std::stof(want)) < 1e-4f;
                break;
            case flowchart::VariableType::String: same = std::get<std::string>(var->value) == want; break;
        }
    } catch (const std::exception&) {
        // stoi and stof throw on text that is no number or does not fit. That counts as a
        // mismatch, so the message below still shows the variable's real value.
        same = false;
    }
    return same ? "" : step.name + " is " + flowchart::ToDisplayString(var->value);
}

}  // namespace app
