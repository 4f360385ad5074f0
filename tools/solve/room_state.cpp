#include "room_state.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "app/walkthrough/walkthrough_runner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flowchart/flowchart.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/item_base.h"
#include "game/inventory/slot.h"
#include "game/inventory/ui_item.h"
#include "engine/ui/slider.h"
#include "game/puzzles/ball_lock.h"
#include "game/puzzles/clock_lock.h"
#include "game/puzzles/pattern_lock.h"
#include "game/puzzles/sequence_lock.h"
#include "game/puzzles/teeth_lock.h"

namespace solve {
namespace {

using engine::GameObject;

// Positions count in steps of this many pixels (a drop a pixel aside is the same drop), turns in
// whole degrees, colours and fader alphas in 32 steps.
constexpr float kPositionStep = 4;

long Round(float v, float step) { return std::lround(v / step); }

void Fields(const engine::Component& c, std::string& out) {
    const engine::TypeInfo* type = c.GetTypeInfo();
    if (!type) return;
    for (const engine::FieldInfo* field : type->AllFields()) {
        switch (field->kind) {
            case engine::FieldKind::Bool:
            case engine::FieldKind::Int:
            case engine::FieldKind::Float:
            case engine::FieldKind::String:
            case engine::FieldKind::Enum:
                if (field->write) out += field->name + "=" + field->write(c).dump() + ";";
                break;
            default:
                break;
        }
    }
}

template <class T>
const T* As(const engine::Component* c) {
    return dynamic_cast<const T*>(c);
}

// Which of the kinds below a component is. That depends on its type alone, so it is found once
// for each type: a description visits every component of the room, and the casts were most of
// its cost.
struct Kinds {
    bool behaviour, graphic, image, text, group, button, chart, slider, lock;
};

const Kinds& KindsOf(const engine::Component& c) {
    static std::unordered_map<std::type_index, Kinds> known;
    auto [it, added] = known.try_emplace(std::type_index(typeid(c)));
    if (added) {
        const engine::Component* p = &c;
        it->second = {As<engine::Behaviour>(p) != nullptr,     As<engine::Graphic>(p) != nullptr,
                      As<engine::Image>(p) != nullptr,         As<engine::Text>(p) != nullptr,
                      As<engine::CanvasGroup>(p) != nullptr,   As<engine::Button>(p) != nullptr,
                      As<flowchart::Flowchart>(p) != nullptr,  As<engine::Slider>(p) != nullptr,
                      As<YaChiEntity>(p) || As<TuXing>(p) || As<TuXingSuoManager>(p) || As<XianHouSuoMgr>(p) ||
                          As<ZhongMgr>(p) || As<ColorQiouMgr>(p) || As<YaChiComponent>(p)};
    }
    return it->second;
}

void Describe(const GameObject& go, std::string& out) {
    if (!go.IsAlive()) return;
    out += go.name();
    out += go.activeSelf() ? "+" : "-";
    if (const engine::Transform* t = go.transform()) {
        engine::Vector3 p = t->localPosition();
        out += "@" + std::to_string(Round(p.x, kPositionStep)) + "," + std::to_string(Round(p.y, kPositionStep)) + "," +
               std::to_string(std::lround(t->localEulerZ()) % 360);
    }
    for (const auto& component : go.Components()) {
        const engine::Component* c = component.get();
        if (!c->IsAlive()) continue;
        const Kinds& k = KindsOf(*c);
        if (k.behaviour && !As<engine::Behaviour>(c)->enabled()) out += "!off";
        if (auto* g = k.graphic ? As<engine::Graphic>(c) : nullptr) {
            const engine::Color& col = g->color();
            out += "|g" + std::to_string(Round(col.r, 1 / 32.f)) + "," + std::to_string(Round(col.g, 1 / 32.f)) + "," +
                   std::to_string(Round(col.b, 1 / 32.f)) + "," + std::to_string(Round(col.a, 1 / 32.f)) +
                   (g->raycastTarget() ? "r" : "");
        }
        if (auto* image = k.image ? As<engine::Image>(c) : nullptr; image && image->sprite())
            out += "|s" + image->sprite()->sheetPath + ":" + image->sprite()->name;
        if (auto* text = k.text ? As<engine::Text>(c) : nullptr) out += "|t" + text->text();
        if (auto* group = k.group ? As<engine::CanvasGroup>(c) : nullptr)
            out += "|f" + std::to_string(Round(group->alpha(), 1 / 32.f)) + (group->interactable() ? "i" : "") +
                   (group->blocksRaycasts() ? "b" : "");
        if (auto* button = k.button ? As<engine::Button>(c) : nullptr) out += button->interactable() ? "|bi" : "|b";
        if (auto* chart = k.chart ? As<flowchart::Flowchart>(c) : nullptr)
            for (const auto& var : chart->Variables())
                out += "|v" + var.name + "=" + flowchart::ToDisplayString(var.value);
        if (auto* slider = k.slider ? As<engine::Slider>(c) : nullptr) out += "|l" + std::to_string(slider->value());
        // What the locks keep beyond what they show: selections, running slides, entered orders.
        if (k.lock) {
            if (auto* tooth = As<YaChiEntity>(c)) out += tooth->IsClick ? "|c" : "|n";
            if (auto* piece = As<TuXing>(c))
                out += std::string("|p") + (piece->IsClick ? "c" : "n") + (piece->IsMoving() ? "m" : "");
            if (auto* pattern = As<TuXingSuoManager>(c))
                out += "|d" + std::to_string(static_cast<int>(pattern->TempTxType())) +
                       (pattern->IsTrueOrder ? "t" : "");
            if (auto* sequence = As<XianHouSuoMgr>(c)) out += "|q" + sequence->CurrNum;
            if (auto* clock = As<ZhongMgr>(c)) out += "|h" + std::to_string(clock->MatchZhens.size());
            if (auto* balls = As<ColorQiouMgr>(c)) out += "|o" + std::to_string(balls->_matchList.size());
            if (auto* jaw = As<YaChiComponent>(c))
                out += "|j" + std::to_string(jaw->UpNum()) + "," + std::to_string(jaw->DownNum());
        }
        out += "|";
        Fields(*c, out);
    }
    out += "{";
    for (const auto& child : go.Children()) Describe(*child, out);
    out += "}";
}

}  // namespace

std::string DescribeState(engine::Engine& engine, const std::vector<bool>& locksPlayed) {
    std::string out;
    out.reserve(16384);
    for (GameObject* root : engine.activeScene()->GetRootGameObjects()) Describe(*root, out);
    // The bar as the items it holds, whatever their order: a player's moves name items, not slots.
    if (GameObject* bar = app::WalkthroughRunner::FindByPath("UICanvas/ItemInventoryTab_Panel")) {
        std::vector<std::string> slots;
        for (auto& child : bar->Children()) {
            // Its item, its picture (picked or not) and whether it takes the pointer.
            auto* s = child->GetComponent<Slot>();
            if (!s || !child->IsAlive()) continue;
            UIItem* view = s->HeldItem();
            std::string slot = "#item" + std::to_string(view && view->Item() ? view->Item()->ID() : 0);
            if (const engine::Image* image = s->Image.Get(); image && image->sprite())
                slot += ":" + image->sprite()->name + (image->raycastTarget() ? "r" : "");
            slots.push_back(std::move(slot));
        }
        std::sort(slots.begin(), slots.end());
        for (auto& slot : slots) out += slot;
    }
    if (InventoryManager* items = InventoryManager::Instance()) {
        UIItem* picked = items->isPickedItem ? items->PickeUIItem() : nullptr;
        out += "#picked" + std::to_string(picked && picked->Item() ? picked->Item()->ID() : 0);
    }
    out += "#locks";
    for (bool played : locksPlayed) out += played ? '1' : '0';
    return out;
}

StateKey KeyOf(const std::string& description) {
    // Two independent 64-bit hashes: FNV-1a and the standard library's.
    uint64_t fnv = 1469598103934665603ull;
    for (unsigned char c : description) {
        fnv ^= c;
        fnv *= 1099511628211ull;
    }
    return {fnv, static_cast<uint64_t>(std::hash<std::string>{}(description))};
}

}  // namespace solve
