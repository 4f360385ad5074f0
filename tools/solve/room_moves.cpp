#include "room_moves.h"

#include <cctype>
#include <cmath>

#include "app/walkthrough/walkthrough_runner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"
#include "engine/camera.h"
#include "game/inventory/item_base.h"
#include "game/inventory/item_follow_mouse.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "room_notes.h"

namespace solve {
namespace {

using engine::EventTrigger;
using engine::EventTriggerType;
using engine::GameObject;
using engine::Vector2;
using app::WalkthroughStep;

// The inventory bar of the persistent UI.
constexpr const char* kBarPath = "UICanvas/ItemInventoryTab_Panel";
constexpr const char* kTopBarPath = "UICanvas/Top_Panel";
// Drops onto the screen's corners land this far inside them.
constexpr float kCornerInset = 80;

bool Live(const engine::Component* c) {
    if (!c->IsAlive()) return false;
    auto* b = dynamic_cast<const engine::Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.Components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
    return false;
}

// The object or its nearest ancestor with a live handler of this kind, as the event system picks.
template <class H>
GameObject* HandlerOf(GameObject* go) {
    for (; go; go = go->Parent())
        if (go->IsAlive() && HasHandler<H>(*go)) return go;
    return nullptr;
}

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

bool TakesClicks(const GameObject& go) {
    return OwnHandler<engine::IPointerClickHandler>(go) || OwnHandler<engine::IPointerDownHandler>(go) ||
           TriggerHas(go, {EventTriggerType::PointerClick, EventTriggerType::PointerDown, EventTriggerType::PointerUp});
}

bool Draggable(const GameObject& go) {
    return go.GetComponent<ItemFollowMouse>() || OwnHandler<engine::IDragHandler>(go) ||
           TriggerHas(go, {EventTriggerType::BeginDrag, EventTriggerType::Drag});
}

bool DropTarget(const GameObject& go) {
    return OwnHandler<engine::IDropHandler>(go) || TriggerHas(go, {EventTriggerType::Drop, EventTriggerType::PointerEnter});
}

bool CentreOf(const GameObject& go, Vector2& out) {
    auto* rect = go.rectTransform();
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Camera* cam = engine::RectTransformUtility::CameraFor(*rect);
    out = cam ? cam->WorldToScreenPoint(centre).xy() : centre.xy();
    return true;
}

// The object that a press at the centre of `go` reaches, as the event system chooses it.
template <class H>
GameObject* ReachedAtCentre(engine::Engine& engine, const GameObject& go) {
    Vector2 at;
    if (!CentreOf(go, at)) return nullptr;
    engine::Graphic* hit = engine.ui().Raycast(at);
    return hit ? HandlerOf<H>(hit->gameObject()) : nullptr;
}

bool ClickReaches(engine::Engine& engine, const GameObject& go) {
    GameObject* pressed = ReachedAtCentre<engine::IPointerDownHandler>(engine, go);
    if (!pressed) pressed = ReachedAtCentre<engine::IPointerClickHandler>(engine, go);
    return pressed == &go;
}

void Collect(GameObject& go, std::vector<GameObject*>& out) {
    if (!go.IsAlive() || !go.activeInHierarchy()) return;
    out.push_back(&go);
    for (auto& child : go.Children()) Collect(*child, out);
}

std::string Words(const GameObject& go) {
    std::string words = "the " + SplitWords(go.name());
    const GameObject* parent = go.Parent();
    if (parent && parent->Parent()) words += " in the " + SplitWords(parent->name());
    return words;
}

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

// An object's target: its path where the path finds it again, else its centre.
app::StepTarget TargetOf(const GameObject& go) {
    app::StepTarget t;
    std::string path = PathOf(go);
    if (app::WalkthroughRunner::FindByPath(path) == &go) {
        t.path = path;
    } else {
        Vector2 at;
        CentreOf(go, at);
        t.point = Vector2{std::round(at.x), std::round(at.y)};
    }
    return t;
}

WalkthroughStep Click(const GameObject& go) { return Step(WalkthroughStep::Kind::Click, "click", TargetOf(go)); }

struct DropPlace {
    app::StepTarget target;
    std::string words;
};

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
        Vector2 at;
        if (bar && bar->activeInHierarchy() && CentreOf(*bar, at))
            places.push_back({point(std::round(at.x), std::round(at.y)), words});
    }
    return places;
}

}  // namespace

std::string SplitWords(const std::string& name) {
    std::string out;
    auto kind = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) ? 'd' : std::isupper(static_cast<unsigned char>(c)) ? 'u' : 'l';
    };
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '_' || c == ' ' || c == '-') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            continue;
        }
        if (i > 0 && !out.empty() && out.back() != ' ') {
            char prev = name[i - 1];
            bool lowerToUpper = kind(c) == 'u' && kind(prev) == 'l';
            bool digitEdge = (kind(c) == 'd') != (kind(prev) == 'd');
            if (lowerToUpper || digitEdge) out += ' ';
        }
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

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

std::vector<Move> FindMoves(engine::Engine& engine, const RoomNotes& notes, const std::vector<bool>& locksPlayed) {
    std::vector<GameObject*> room;
    for (GameObject* root : engine.activeScene()->GetRootGameObjects()) Collect(*root, room);

    std::vector<GameObject*> clickables, draggables, dropTargets;
    for (GameObject* go : room) {
        bool piece = notes.IsLockPiece(PathOf(*go));
        if (!piece && TakesClicks(*go) && ClickReaches(engine, *go)) clickables.push_back(go);
        if (!piece && Draggable(*go) && ReachedAtCentre<engine::IDragHandler>(engine, *go) == go) draggables.push_back(go);
        if (DropTarget(*go)) dropTargets.push_back(go);
    }
    struct BarItem {
        GameObject* slot;
        std::string name;
    };
    std::vector<BarItem> bar;
    if (GameObject* panel = app::WalkthroughRunner::FindByPath(kBarPath); panel && panel->activeInHierarchy())
        for (auto& child : panel->Children()) {
            auto* slot = child->GetComponent<Slot>();
            UIItem* view = slot && child->activeInHierarchy() ? slot->HeldItem() : nullptr;
            if (view && view->Item() && ClickReaches(engine, *child))
                bar.push_back({child.get(), SplitWords(view->Item()->Name())});
        }

    std::vector<Move> moves;
    for (GameObject* go : clickables) moves.push_back({{Click(*go)}, "click " + Words(*go)});
    for (const BarItem& item : bar) moves.push_back({{Click(*item.slot)}, "pick the " + item.name + " from the bar"});
    for (const BarItem& item : bar)
        for (GameObject* go : clickables)
            moves.push_back({{Click(*item.slot), Click(*go)}, "use the " + item.name + " on " + Words(*go)});
    std::vector<DropPlace> places = ScreenPlaces(engine);
    for (GameObject* go : draggables) {
        std::vector<DropPlace> onto;
        for (GameObject* target : dropTargets)
            if (target != go) onto.push_back({TargetOf(*target), "onto " + Words(*target)});
        onto.insert(onto.end(), places.begin(), places.end());
        app::StepTarget from = TargetOf(*go);
        for (const DropPlace& place : onto)
            moves.push_back({{Step(WalkthroughStep::Kind::Press, "press", from),
                              Step(WalkthroughStep::Kind::Drag, "drag", place.target),
                              Step(WalkthroughStep::Kind::Release, "release", place.target)},
                             "drag " + Words(*go) + " " + place.words});
    }
    for (size_t k = 0; k < notes.locks.size(); ++k) {
        const LockNote& lock = notes.locks[k];
        if (k < locksPlayed.size() && locksPlayed[k]) continue;
        const app::StepTarget& first = lock.solution.front().target;
        GameObject* start = first.path.empty() ? nullptr : app::WalkthroughRunner::FindByPath(first.path);
        if (first.path.empty() || (start && start->activeInHierarchy() && ClickReaches(engine, *start))) {
            GameObject* lockObject = app::WalkthroughRunner::FindByPath(lock.path);
            std::string name = lockObject ? Words(*lockObject) : lock.path;
            moves.push_back({lock.solution, "solve " + name + " by its solution", static_cast<int>(k)});
        }
    }
    return moves;
}

}  // namespace solve
