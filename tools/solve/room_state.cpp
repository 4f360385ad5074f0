/*
 * Turns the running game into a text that two equal states share, then squeezes that text into a
 * 128-bit key. DescribeState walks the active scene from its root objects, and Describe appends
 * each object, its components and its children to one growing string. What each component adds is
 * chosen by flags cached per type, so the flags must be looked up before a component is taken as
 * its concrete type. The inventory bar, the picked item and the locks already played follow the
 * scene, and KeyOf hashes the finished string.
 */
#include "room_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "app/walkthrough/walkthrough_runner.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/kinds_by_type.h"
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

// Halves round away from zero, so each step is centred on its multiple: with a step of 4, values
// from 2 up to but not including 6 all give 1, and 6 gives 2.
long Round(float v, float step) { return std::lround(v / step); }

// Writes the registered fields that hold plain values, as name=value; pairs. Values are dumped as
// JSON, which quotes and escapes strings, so text inside a field cannot pass for the next pair.
// Other kinds of field are left out, and a component without type information adds nothing.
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

// What a lock keeps beyond what it shows.
enum class LockKind : uint8_t { None, Tooth, Piece, Pattern, Sequence, Clock, Balls, Jaw };

// Which of the kinds below a component is. That depends on its type alone, so it is found once
// for each type, and the component is then taken as that type without a cast that searches: a
// description visits every component of the room, and the casts were most of its cost.
struct Kinds {
    // Each flag is tested on its own, so several can be true for one component, and it then writes
    // several marks.
    bool behaviour, graphic, image, text, group, button, chart, slider;
    LockKind lock;
};

// The first match wins, so if one of these types derived from another, the derived one would have
// to be tested first.
LockKind LockKindOf(const engine::Component* c) {
    if (As<YaChiEntity>(c)) return LockKind::Tooth;
    if (As<TuXing>(c)) return LockKind::Piece;
    if (As<TuXingSuoManager>(c)) return LockKind::Pattern;
    if (As<XianHouSuoMgr>(c)) return LockKind::Sequence;
    if (As<ZhongMgr>(c)) return LockKind::Clock;
    if (As<ColorQiouMgr>(c)) return LockKind::Balls;
    if (As<YaChiComponent>(c)) return LockKind::Jaw;
    return LockKind::None;
}

// The lambda may ask only about the type. An answer read from the instance's values would be kept
// for every other component of that type.
const Kinds& KindsOf(const engine::Component& c) {
    static engine::KindsByType<Kinds> known;
    return known.Of(c, [](const engine::Component& of) {
        const engine::Component* p = &of;
        return Kinds{As<engine::Behaviour>(p) != nullptr,    As<engine::Graphic>(p) != nullptr,
                     As<engine::Image>(p) != nullptr,        As<engine::Text>(p) != nullptr,
                     As<engine::CanvasGroup>(p) != nullptr,  As<engine::Button>(p) != nullptr,
                     As<flowchart::Flowchart>(p) != nullptr, As<engine::Slider>(p) != nullptr,
                     LockKindOf(p)};
    });
}

// A component of a type its kinds say it is.
template <class T>
const T& Is(const engine::Component* c) {
    // The cast is unchecked: call it only after the matching flag or lock kind in Kinds has been
    // seen, since a wrong type is undefined behaviour.
    return *static_cast<const T*>(c);
}

// 24 characters hold any 64-bit value, which needs at most 20 with its sign, so the error code
// needs no check.
void Number(std::string& out, long v) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, end);
}

// Goes depth first: name, active mark, place, components, then children in their own order.
// Inactive objects are still described, but one that is no longer alive is dropped with its whole
// subtree.
void Describe(const GameObject& go, std::string& out) {
    if (!go.IsAlive()) return;
    out += go.name();
    out += go.activeSelf() ? "+" : "-";
    if (const engine::Transform* t = go.transform()) {
        engine::Vector3 p = t->localPosition();
        out += '@';
        Number(out, Round(p.x, kPositionStep));
        out += ',';
        Number(out, Round(p.y, kPositionStep));
        out += ',';
        // Rounding comes before the remainder, so 359.6 becomes 360 and then 0, the same as no
        // turn.
        Number(out, std::lround(t->localEulerZ()) % 360);
    }
    for (const auto& component : go.Components()) {
        const engine::Component* c = component.get();
        if (!c->IsAlive()) continue;
        const Kinds& k = KindsOf(*c);
        if (k.behaviour && !Is<engine::Behaviour>(c).enabled()) out += "!off";
        if (k.graphic) {
            const auto& g = Is<engine::Graphic>(c);
            const engine::Color& col = g.color();
            out += "|g";
            // A channel of 0.5 is written as 16 and a full one as 32, so tiny differences left by
            // a fade do not make a new state.
            for (float channel : {col.r, col.g, col.b, col.a}) {
                Number(out, Round(channel, 1 / 32.f));
                out += ',';
            }
            if (g.raycastTarget()) out += 'r';
        }
        if (k.image)
            if (const auto& sprite = Is<engine::Image>(c).sprite()) {
                // The sheet path goes in with the name, so sprites of the same name on different
                // sheets stay distinct.
                out += "|s";
                out += sprite->sheetPath;
                out += ':';
                out += sprite->name;
            }
        if (k.text) {
            out += "|t";
            out += Is<engine::Text>(c).text();
        }
        if (k.group) {
            const auto& group = Is<engine::CanvasGroup>(c);
            out += "|f";
            Number(out, Round(group.alpha(), 1 / 32.f));
            if (group.interactable()) out += 'i';
            if (group.blocksRaycasts()) out += 'b';
        }
        if (k.button) out += Is<engine::Button>(c).interactable() ? "|bi" : "|b";
        if (k.chart)
            for (const auto& var : Is<flowchart::Flowchart>(c).Variables()) {
                out += "|v";
                out += var.name;
                out += '=';
                out += flowchart::ToDisplayString(var.value);
            }
        if (k.slider) {
            out += "|l";
            // Unlike positions and colours, the value is not rounded to coarse steps: it keeps six
            // decimals, so 0.5 reads 0.500000.
            out += std::to_string(Is<engine::Slider>(c).value());
        }
        // What the locks keep beyond what they show: selections, running slides, entered orders.
        switch (k.lock) {
            case LockKind::None:
                break;
            case LockKind::Tooth:
                out += Is<YaChiEntity>(c).IsClick ? "|c" : "|n";
                break;
            case LockKind::Piece: {
                const auto& piece = Is<TuXing>(c);
                out += std::string("|p") + (piece.IsClick ? "c" : "n") + (piece.IsMoving() ? "m" : "");
                break;
            }
            case LockKind::Pattern: {
                const auto& pattern = Is<TuXingSuoManager>(c);
                out += "|d";
                Number(out, static_cast<int>(pattern.TempTxType()));
                if (pattern.IsTrueOrder) out += 't';
                break;
            }
            case LockKind::Sequence:
                out += "|q";
                out += Is<XianHouSuoMgr>(c).CurrNum;
                break;
            case LockKind::Clock:
                out += "|h";
                Number(out, static_cast<long>(Is<ZhongMgr>(c).MatchZhens.size()));
                break;
            case LockKind::Balls:
                out += "|o";
                Number(out, static_cast<long>(Is<ColorQiouMgr>(c)._matchList.size()));
                break;
            case LockKind::Jaw: {
                const auto& jaw = Is<YaChiComponent>(c);
                out += "|j";
                Number(out, jaw.UpNum());
                out += ',';
                Number(out, jaw.DownNum());
                break;
            }
        }
        out += "|";
        Fields(*c, out);
    }
    // The braces keep the nesting readable: b and c both under a give a{b{}c{}}, while c beside a
    // gives a{b{}}c{}. Without them both would read abc.
    out += "{";
    for (const auto& child : go.Children()) Describe(*child, out);
    out += "}";
}

}  // namespace

// Needs an active scene. Sections are appended in a fixed order, and texts compare as equal only
// when every section matches.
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
            // Children of the bar without a slot are passed over, but an empty slot still adds
            // #item0, so the number of slots counts too.
            if (!s || !child->IsAlive()) continue;
            UIItem* view = s->HeldItem();
            std::string slot = "#item" + std::to_string(view && view->Item() ? view->Item()->ID() : 0);
            if (const engine::Image* image = s->Image.Get(); image && image->sprite())
                slot += ":" + image->sprite()->name + (image->raycastTarget() ? "r" : "");
            slots.push_back(std::move(slot));
        }
        // Sorting removes the slot order: items 7 and 3 give #item3#item7 whichever came first.
        // The order is alphabetical, which is enough because it only has to be the same each time.
        std::sort(slots.begin(), slots.end());
        for (auto& slot : slots) out += slot;
    }
    if (InventoryManager* items = InventoryManager::Instance()) {
        // The picked view is read only while the manager says something is picked; otherwise the
        // text says #picked0.
        UIItem* picked = items->isPickedItem ? items->PickeUIItem() : nullptr;
        out += "#picked" + std::to_string(picked && picked->Item() ? picked->Item()->ID() : 0);
    }
    out += "#locks";
    // One digit per entry, so {true, false} gives #locks10. The caller must keep the locks in the
    // same order for every state it compares.
    for (bool played : locksPlayed) out += played ? '1' : '0';
    return out;
}

// The standard promises equal std::hash results only within one run of a program, so these keys
// are not meant to be stored.
StateKey KeyOf(const std::string& description) {
    // Two independent 64-bit hashes: the standard library's, and FNV-1a over 8-byte words (the
    // length and the last bytes folded in), which reads a long description eight times faster.
    uint64_t fnv = 1469598103934665603ull ^ description.size();
    size_t at = 0;
    // A 20-byte text is read as words at 0 and 8, leaving bytes 16 to 19 for the loop below.
    for (; at + 8 <= description.size(); at += 8) {
        uint64_t word;
        // Copying the bytes avoids an unaligned read through a cast pointer.
        std::memcpy(&word, description.data() + at, sizeof word);
        fnv = (fnv ^ word) * 1099511628211ull;
        // Multiplication carries changes only towards the higher bits; the shift brings them back
        // down to the low ones before the next word.
        fnv ^= fnv >> 29;
    }
    // Without the unsigned cast, a byte above 127 could be sign-extended where char is signed and
    // flip all the upper bits.
    for (; at < description.size(); ++at) fnv = (fnv ^ static_cast<unsigned char>(description[at])) * 1099511628211ull;
    return {fnv, static_cast<uint64_t>(std::hash<std::string>{}(description))};
}

}  // namespace solve
