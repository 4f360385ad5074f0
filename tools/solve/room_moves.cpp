/*
 * Turns the room as it now stands into a list of moves, each a short run of walkthrough steps with
 * words for a reader. FindMoves gathers the active objects, keeps those that a press or drag
 * reaches by casting at points worked out from their rectangles, and combines them with the bar's
 * items, the drop targets and the declared solutions. A target is written as a path where that
 * path leads back to the same object, and as a screen point elsewhere. No step is played here, and
 * the moves hold only for the state they were found in.
 */
#include "room_moves.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "app/walkthrough/walkthrough_runner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "engine/camera.h"
#include "game/inventory/item_base.h"
#include "game/inventory/item_follow_mouse.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "room_notes.h"

namespace solve {
namespace {

using app::WalkthroughStep;
using engine::EventTrigger;
using engine::EventTriggerType;
using engine::GameObject;
using engine::Vector2;

// The inventory bar of the persistent UI.
constexpr const char* kBarPath = "UICanvas/ItemInventoryTab_Panel";
constexpr const char* kTopBarPath = "UICanvas/Top_Panel";
// A slider of whole numbers with at most this many steps is set to each of them; another one to
// each quarter of its range.
constexpr float kMostSliderSteps = 20;
// Drops onto the screen's corners land this far inside them.
constexpr float kCornerInset = 80;

// A component that is not a Behaviour has no enabled switch, so being alive is enough for it.
bool Live(const engine::Component* c) {
    if (!c->IsAlive()) return false;
    auto* b = dynamic_cast<const engine::Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

// An event trigger passes this test whatever its entries say, because only the interface is asked
// for; OwnHandler and TriggerHas tell the two cases apart.
template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.Components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
    return false;
}

// The object or its nearest ancestor with a live handler of this kind, as the event system picks.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    // The walk starts at the object itself, so a null hit gives null at once, and a child without
    // a handler passes the event up to its parent.
    for (; go; go = go->Parent())
        if (go->IsAlive() && HasHandler<H>(*go)) return go;
    return nullptr;
}

// Looks into the entries of the live triggers, since the component's type does not say which
// events it was set up for. One entry of a listed type is enough.
bool TriggerHas(const GameObject& go, std::initializer_list<EventTriggerType> types) {
    for (auto* trigger : go.GetComponents<EventTrigger>()) {
        if (!Live(trigger)) continue;
        for (const auto& entry : trigger->triggers)
            for (auto t : types)
                if (entry.eventID == t) return true;
    }
    return false;
}

// A handler of this kind other than an event trigger (which answers every kind).
template <class H>
bool OwnHandler(const GameObject& go) {
    for (const auto& c : go.Components())
        if (dynamic_cast<H*>(c.get()) && !dynamic_cast<EventTrigger*>(c.get()) && Live(c.get())) return true;
    return false;
}

// Says only that the object listens for some part of a click. Whether a press gets to it past
// whatever covers it is left to ReachPoint.
bool TakesClicks(const GameObject& go) {
    return OwnHandler<engine::IPointerClickHandler>(go) || OwnHandler<engine::IPointerDownHandler>(go) ||
           TriggerHas(go, {EventTriggerType::PointerClick, EventTriggerType::PointerDown, EventTriggerType::PointerUp});
}

// An object counted here still has to pass ReachPoint with `drag`, which looks for a live drag
// handler under the point.
bool Draggable(const GameObject& go) {
    return go.GetComponent<ItemFollowMouse>() || OwnHandler<engine::IDragHandler>(go) ||
           TriggerHas(go, {EventTriggerType::BeginDrag, EventTriggerType::Drag});
}

// Pointer enter counts because something dragged over an object can set it off without a drop.
// FindMoves does not test drop targets by raycast, so a covered one is still offered.
bool DropTarget(const GameObject& go) {
    return OwnHandler<engine::IDropHandler>(go) ||
           TriggerHas(go, {EventTriggerType::Drop, EventTriggerType::PointerEnter});
}

// Where a player may press an object: its centre first, then four points inside its corners
// (a part of the object that shows where its centre is covered), in screen pixels.
std::vector<Vector2> PressPoints(const GameObject& go) {
    auto* rect = go.rectTransform();
    // Without a rectangle there are no points, ReachPoint answers -1, and the object gets no click
    // or drag of its own.
    if (!rect) return {};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(*rect);
    // Where there is no camera the world corners are taken as screen pixels as they stand.
    auto screen = [&](engine::Vector3 world) { return cam ? cam->WorldToScreenPoint(world).xy() : world.xy(); };
    Vector2 low = screen(corners[0]), high = screen(corners[2]);
    // For corners (100, 200) and (300, 400) this gives the centre (200, 300), then (140, 240),
    // (140, 360), (260, 240) and (260, 360). The order matters: ReachPoint returns an index into
    // it, and TargetOf calls this again to turn the index back into a point.
    std::vector<Vector2> points{(low + high) * 0.5f};
    for (float fx : {0.2f, 0.8f})
        for (float fy : {0.2f, 0.8f})
            points.push_back({std::round(low.x + (high.x - low.x) * fx), std::round(low.y + (high.y - low.y) * fy)});
    return points;
}

GameObject* HitAt(engine::Engine& engine, Vector2 at) {
    engine::Graphic* hit = engine.ui().Raycast(at);
    return hit ? hit->gameObject() : nullptr;
}

// A press handler anywhere up the chain wins over a nearer click handler; click handlers are asked
// only when no press handler is found.
GameObject* PressedAt(engine::Engine& engine, Vector2 at) {
    GameObject* hit = HitAt(engine, at);
    GameObject* pressed = HandlerOf<engine::IPointerDownHandler>(hit);
    return pressed ? pressed : HandlerOf<engine::IPointerClickHandler>(hit);
}

// Whether a press at the object's centre lands on the lock at `lockPath` (the lock shows there).
bool LandsOnLock(engine::Engine& engine, const GameObject& go, const std::string& lockPath) {
    std::vector<Vector2> points = PressPoints(go);
    // Only the centre is tried here, because a step given as a path is pressed at the centre.
    GameObject* hit = points.empty() ? nullptr : HitAt(engine, points[0]);
    if (!hit) return false;
    std::string path = PathOf(*hit);
    // The added slash keeps out a neighbour whose name merely begins the same: for the lock
    // Box/Lock, Box/Lock/Dial matches and Box/Lock2 does not.
    return path == lockPath || path.rfind(lockPath + "/", 0) == 0;
}

// The index in PressPoints of the first point where a click (or, with `drag`, a drag) reaches
// the object itself; -1 where none does.
int ReachPoint(engine::Engine& engine, const GameObject& go, bool drag) {
    std::vector<Vector2> points = PressPoints(go);
    for (size_t i = 0; i < points.size(); ++i) {
        // Compares the object that would answer the event, not the graphic that was hit. A press
        // on a child's picture thus counts for the parent that handles it, and not for an object
        // covered by another handler.
        GameObject* reached =
            drag ? HandlerOf<engine::IDragHandler>(HitAt(engine, points[i])) : PressedAt(engine, points[i]);
        if (reached == &go) return static_cast<int>(i);
    }
    return -1;
}

// Goes depth first, each parent before its children, so the moves follow the order of the
// hierarchy. An inactive object ends its branch, as nothing below it can be active in the
// hierarchy.
void Collect(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    out.push_back(&go);
    for (auto& child : go.Children()) Collect(*child, out);
}

std::string Words(const GameObject& go) {
    std::string words = "the " + SplitWords(go.name());
    const GameObject* parent = go.Parent();
    // The parent is named only if it has a parent itself, which leaves root canvases out:
    // Canvas/Teeth/Up3 gives "the up 3 in the teeth", Canvas/Teeth just "the teeth".
    if (parent && parent->Parent()) words += " in the " + SplitWords(parent->name());
    return words;
}

// Fills in the source line as well as the parsed form, because the search hands moves between
// processes as their source lines and parses them again. A path with a space, tab or quote goes in
// quotes, so that it is read back as one word.
WalkthroughStep Step(WalkthroughStep::Kind kind, const std::string& verb, const app::StepTarget& target) {
    WalkthroughStep s;
    s.kind = kind;
    s.target = target;
    std::string where = target.ToString();
    if (where.find_first_of(" \t\"") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : where) quoted += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
        where = quoted + "\"";
    }
    s.source = verb + " " + where;
    return s;
}

// An object's target: its path where the press is at its centre and the path finds it again,
// else the press point itself.
app::StepTarget TargetOf(const GameObject& go, int point = 0) {
    app::StepTarget t;
    std::string path = PathOf(go);
    // The path is looked up and compared because it might lead to another object or to none. A
    // point other than the centre cannot be told by a path, so it is written as a screen position.
    if (point == 0 && app::WalkthroughRunner::FindByPath(path) == &go) {
        t.path = path;
    } else {
        std::vector<Vector2> points = PressPoints(go);
        Vector2 at = points.empty() ? Vector2{} : points[static_cast<size_t>(std::max(point, 0))];
        t.point = Vector2{std::round(at.x), std::round(at.y)};
    }
    return t;
}

struct Reachable {
    GameObject* go;
    int point;  // index in PressPoints
};

WalkthroughStep Click(const Reachable& r) {
    return Step(WalkthroughStep::Kind::Click, "click", TargetOf(*r.go, r.point));
}

// A press on each value of a slider: (screen point, value) pairs along its direction.
std::vector<std::pair<Vector2, float>> SliderPoints(const engine::Slider& slider) {
    auto* rect = slider.gameObject()->rectTransform();
    // A slider that cannot be used now gives no points and so no moves.
    if (!rect || !slider.IsInteractable()) return {};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(*rect);
    auto screen = [&](engine::Vector3 world) { return cam ? cam->WorldToScreenPoint(world).xy() : world.xy(); };
    Vector2 low = screen(corners[0]), high = screen(corners[2]);
    using D = engine::Slider::Direction;
    const D d = slider.direction();
    // In the reversed directions the value grows towards the low corner, so the fraction is turned
    // round before it is placed.
    const bool vertical = d == D::BottomToTop || d == D::TopToBottom,
               reversed = d == D::RightToLeft || d == D::TopToBottom;
    const float span = slider.maxValue() - slider.minValue();
    // Whole numbers from 1 to 4 have a span of 3 and give the fractions 0, 1/3, 2/3 and 1, one for
    // each value. The test for a positive span also keeps the division from dividing by zero.
    std::vector<float> fractions;
    if (slider.wholeNumbers() && span > 0 && span <= kMostSliderSteps)
        for (float v = 0; v <= span; ++v) fractions.push_back(v / span);
    else
        fractions = {0, 0.25f, 0.5f, 0.75f, 1};
    std::vector<std::pair<Vector2, float>> points;
    for (float t : fractions) {
        // A hair inside the ends, so that the press lands on the slider.
        float along = std::clamp(reversed ? 1 - t : t, 0.01f, 0.99f);
        Vector2 at = vertical ? Vector2{(low.x + high.x) / 2, low.y + (high.y - low.y) * along}
                              : Vector2{low.x + (high.x - low.x) * along, (low.y + high.y) / 2};
        // The value comes from the exact fraction, not from the shifted press. On a right-to-left
        // slider from x 100 to 300, fraction 1 is pressed at 102 and still reported as the
        // maximum.
        points.push_back({{std::round(at.x), std::round(at.y)}, slider.minValue() + t * span});
    }
    return points;
}

// The stream's default format leaves off trailing zeros, so 3 gives "3" and 0.25 gives "0.25".
std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

struct DropPlace {
    app::StepTarget target;
    std::string words;
};

// The y axis runs upwards: on a screen of 1920 by 1080 the corners are (80, 80), (1840, 80), (80,
// 1000) and (1840, 1000). A bar that is absent or hidden adds no place.
std::vector<DropPlace> ScreenPlaces(engine::Engine& engine) {
    const float w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
    auto point = [](float x, float y) {
        app::StepTarget t;
        t.point = Vector2{x, y};
        return t;
    };
    std::vector<DropPlace> places{{point(kCornerInset, kCornerInset), "to the lower left corner"},
                                  {point(w - kCornerInset, kCornerInset), "to the lower right corner"},
                                  {point(kCornerInset, h - kCornerInset), "to the upper left corner"},
                                  {point(w - kCornerInset, h - kCornerInset), "to the upper right corner"}};
    for (auto [path, words] : {std::pair{kBarPath, "over the item bar"}, std::pair{kTopBarPath, "over the top bar"}}) {
        GameObject* bar = app::WalkthroughRunner::FindByPath(path);
        std::vector<Vector2> at = bar && bar->activeInHierarchy() ? PressPoints(*bar) : std::vector<Vector2>{};
        if (!at.empty()) places.push_back({point(std::round(at[0].x), std::round(at[0].y)), words});
    }
    return places;
}

}  // namespace

std::string SplitWords(const std::string& name) {
    std::string out;
    auto kind = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c))   ? 'd'
               : std::isupper(static_cast<unsigned char>(c)) ? 'u'
                                                             : 'l';
    };
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '_' || c == ' ' || c == '-') {
            // Separators in a row give one space and leading ones give none.
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        if (i > 0 && !out.empty() && out.back() != ' ') {
            char prev = name[i - 1];
            // Only a capital after a small letter starts a word, so a run of capitals stays
            // together: "UIPanel2" becomes "uipanel 2".
            bool lowerToUpper = kind(c) == 'u' && kind(prev) == 'l';
            bool digitEdge = (kind(c) == 'd') != (kind(prev) == 'd');
            if (lowerToUpper || digitEdge) out += ' ';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Climbs from the object to its root and joins the names in reverse. The index counts the living
// siblings of the same name before it, and the first goes without: Tile, Tile[1], Tile[2]. A path
// can therefore change when an earlier namesake is destroyed.
std::string PathOf(const GameObject& go) {
    std::vector<std::string> parts;
    for (const GameObject* g = &go; g; g = g->Parent()) {
        int index = 0;
        if (const GameObject* parent = g->Parent()) {
            for (auto& sibling : parent->Children()) {
                if (sibling.get() == g) break;
                if (sibling->IsAlive() && sibling->name() == g->name()) ++index;
            }
        } else if (engine::Scene* scene = g->scene()) {
            // A root has no parent to list its siblings, so the scene's roots take their place.
            for (GameObject* root : scene->GetRootGameObjects()) {
                if (root == g) break;
                if (root->IsAlive() && root->name() == g->name()) ++index;
            }
        }
        parts.push_back(index ? g->name() + "[" + std::to_string(index) + "]" : g->name());
    }
    std::string path;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    return path;
}

// Sorts the active objects by what can be done with them, then builds the moves kind by kind. The
// order of the result matters: where two moves from one state reach the same new state, the search
// keeps the earlier one as the way there.
std::vector<Move> FindMoves(engine::Engine& engine, const RoomNotes& notes, const std::vector<bool>& locksPlayed) {
    std::vector<GameObject*> room;
    for (GameObject* root : engine.activeScene()->GetRootGameObjects()) Collect(*root, room);

    std::vector<Reachable> clickables, draggables;
    std::vector<GameObject*> dropTargets;
    std::vector<Move> sliderMoves;
    for (GameObject* go : room) {
        bool piece = notes.IsLockPiece(PathOf(*go));
        auto* slider = go->GetComponent<engine::Slider>();
        if (!piece && slider && Live(slider)) {
            // A slider takes a press anywhere along it: one move for each value, none at its centre.
            for (auto [at, value] : SliderPoints(*slider))
                if (PressedAt(engine, at) == go) {
                    app::StepTarget t;
                    t.point = at;
                    sliderMoves.push_back({{Step(WalkthroughStep::Kind::Click, "click", t)},
                                           "set " + Words(*go) + " to " + Number(value)});
                }
            // A live slider is finished here even if no press reached it, so it is never listed
            // again as clickable, draggable or a drop target.
            continue;
        }
        // The casts run only for objects that take the event, and a click and a drag may each
        // settle on a different point.
        int at = -1;
        if (!piece && TakesClicks(*go) && (at = ReachPoint(engine, *go, false)) >= 0) clickables.push_back({go, at});
        if (!piece && Draggable(*go) && (at = ReachPoint(engine, *go, true)) >= 0) draggables.push_back({go, at});
        // Lock pieces stay in as drop targets, so that an object from outside the lock can still
        // be dragged onto them.
        if (DropTarget(*go)) dropTargets.push_back(go);
    }
    struct BarItem {
        Reachable slot;
        std::string name;      // in words
        std::string itemName;  // the item's Name
    };
    std::vector<BarItem> bar;
    if (GameObject* panel = app::WalkthroughRunner::FindByPath(kBarPath); panel && panel->activeInHierarchy())
        for (auto& child : panel->Children()) {
            auto* slot = child->GetComponent<Slot>();
            // A child without a slot, a hidden one and an empty one all end as null here, and are
            // left out by the -1 below.
            UIItem* view = slot && child->activeInHierarchy() ? slot->HeldItem() : nullptr;
            int at = view && view->Item() ? ReachPoint(engine, *child, false) : -1;
            if (at >= 0) bar.push_back({{child.get(), at}, SplitWords(view->Item()->Name()), view->Item()->Name()});
        }

    std::vector<Move> moves;
    for (const Reachable& r : clickables) moves.push_back({{Click(r)}, "click " + Words(*r.go)});
    moves.insert(moves.end(), sliderMoves.begin(), sliderMoves.end());
    for (const BarItem& item : bar) moves.push_back({{Click(item.slot)}, "pick the " + item.name + " from the bar"});
    // Each pair is one move of two clicks: 3 items and 10 clickables make 30 moves. The second
    // click is aimed by where the object showed before the item was picked.
    for (const BarItem& item : bar)
        for (const Reachable& r : clickables)
            moves.push_back({{Click(item.slot), Click(r)}, "use the " + item.name + " on " + Words(*r.go)});
    std::vector<DropPlace> places = ScreenPlaces(engine);
    for (const Reachable& r : draggables) {
        std::vector<DropPlace> onto;
        for (GameObject* target : dropTargets)
            if (target != r.go) onto.push_back({TargetOf(*target), "onto " + Words(*target)});
        onto.insert(onto.end(), places.begin(), places.end());
        // Pressed at the point where the drag handler was reached, which need not be the centre.
        // With 5 drop targets, itself among them, and 6 screen places, one draggable gives 4 + 6 =
        // 10 moves.
        app::StepTarget from = TargetOf(*r.go, r.point);
        for (const DropPlace& place : onto)
            moves.push_back({{Step(WalkthroughStep::Kind::Press, "press", from),
                              Step(WalkthroughStep::Kind::Drag, "drag", place.target),
                              Step(WalkthroughStep::Kind::Release, "release", place.target)},
                             "drag " + Words(*r.go) + " " + place.words});
    }
    for (size_t k = 0; k < notes.locks.size(); ++k) {
        // ParseRoomNotes refuses a lock without steps and gives one items entry for each step,
        // which front() and items[i] below rely on.
        const LockNote& lock = notes.locks[k];
        if (k < locksPlayed.size() && locksPlayed[k]) continue;
        // Offered while its first click lands on the lock and the bar holds every item it uses,
        // each picked from the slot that holds it now.
        const app::StepTarget& first = lock.solution.front().target;
        // A first step aimed at a bare screen point names no object to test, so it passes this
        // check.
        GameObject* start = first.path.empty() ? nullptr : app::WalkthroughRunner::FindByPath(first.path);
        if (!first.path.empty() && !(start && start->activeInHierarchy() && LandsOnLock(engine, *start, lock.path)))
            continue;
        std::vector<WalkthroughStep> steps;
        bool ready = true;
        for (size_t i = 0; i < lock.solution.size() && ready; ++i) {
            // The pick goes in just before the step that needs it, so a solution of three steps
            // with one item use becomes four steps. All the slots are taken from the bar as it
            // stands before the first step.
            if (!lock.items[i].empty()) {
                auto it =
                    std::find_if(bar.begin(), bar.end(), [&](const BarItem& b) { return b.itemName == lock.items[i]; });
                ready = it != bar.end();
                if (ready) steps.push_back(Click(it->slot));
            }
            steps.push_back(lock.solution[i]);
        }
        // One missing item drops the whole move, along with the steps gathered so far.
        if (!ready) continue;
        GameObject* lockObject = app::WalkthroughRunner::FindByPath(lock.path);
        // The index goes with the move so that the search can mark this lock as played in the
        // state it reaches.
        moves.push_back({std::move(steps),
                         "solve " + (lockObject ? Words(*lockObject) : lock.path) + " by its solution",
                         static_cast<int>(k)});
    }
    return moves;
}

}  // namespace solve
