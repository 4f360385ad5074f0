// Events bound in the editor (persistent calls: a target component, a method by name, an optional
// fixed argument) plus listeners added in code. Buttons, sliders and event triggers carry them.
//
// Scene-file form, an array of calls:
//     [{"target": {"ref": "door"}, "method": "SetDoorOpen"},
//      {"target": {"ref": "root"}, "method": "StoreItem", "arg": "7"},
//      {"target": {"ref": "label"}, "method": "SetVolume", "dynamic": true}]
// A target naming a scene object means its first component that has the method. The method must
// exist and take the kind of argument given ("dynamic" passes the event's own value); a binding
// that does not fit is a load error.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/load_context.h"
#include "engine/method_arg.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace engine {

class Component;

struct PersistentCall {
    Ref<Component> target;
    std::string method;
    MethodArg argument;
    bool dynamic = false;
    const MethodInfo* info = nullptr;  // resolved at load
};

// Reads the calls, checking each against the registry (shared by every event signature).
void ReadPersistentCalls(std::vector<PersistentCall>& calls, const nlohmann::json& j, LoadContext& ctx,
                         ArgKind dynamicKind);
nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls);
// Runs one call; a target that has been destroyed is skipped with a warning.
void InvokePersistentCall(const PersistentCall& call, const MethodArg& dynamicValue);

template <class T>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else return ArgKind::None;
}

template <class... Args>
class Event {
    static_assert(sizeof...(Args) <= 1, "events carry at most one value");

public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // Persistent calls first, then listeners, each in the order added.
    void Invoke(Args... args) {
        MethodArg value = ToArg(args...);
        auto calls = persistent;  // a call may rebind the event
        for (auto& c : calls) InvokePersistentCall(c, value);
        auto ls = listeners_;
        for (auto& l : ls) l(args...);
    }

    std::vector<PersistentCall> persistent;

    static constexpr const char* kFieldTypeName = "Event";
    static constexpr FieldKind kFieldKind = FieldKind::Event;
    static void ReadField(Event& e, const nlohmann::json& j, LoadContext& ctx) {
        ReadPersistentCalls(e.persistent, j, ctx, DynamicKind());
    }
    static nlohmann::json WriteField(const Event& e) { return WritePersistentCalls(e.persistent); }

private:
    static constexpr ArgKind DynamicKind() {
        if constexpr (sizeof...(Args) == 0) return ArgKind::None;
        else return (ArgKindOf<Args>(), ...);
    }
    static MethodArg ToArg() { return {}; }
    template <class A>
    static MethodArg ToArg(const A& a) { return MethodArg(a); }
    std::vector<Listener> listeners_;
};

}  // namespace engine
