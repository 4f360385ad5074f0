/*
 * Turns the event bindings of a scene file into calls that can run, runs them, and writes them
 * back. ReadPersistentCalls walks the array and hands each element to ReadCall, which resolves the
 * target and the method and compares argument kinds, so a mismatch shows at load and not when the
 * event fires. InvokePersistentCall relies on that work: it goes straight through the stored
 * method info and looks nothing up by name.
 */
#include "engine/event.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registry.h"

namespace engine {
namespace {

ArgKind KindOfJson(const nlohmann::json& j) {
    if (j.is_string()) return ArgKind::String;
    if (j.is_boolean()) return ArgKind::Bool;
    // Must come before is_number, which is true for whole numbers too: 7 gives Int, 7.0 gives
    // Float. Null, arrays and objects end as None, so a null "arg" counts as no argument.
    if (j.is_number_integer()) return ArgKind::Int;
    if (j.is_number()) return ArgKind::Float;
    return ArgKind::None;
}

// `want` is the kind ReadCall settled on, which may differ from the JSON's own: 7 read as Float
// becomes 7.0f.
MethodArg ArgOfJson(const nlohmann::json& j, ArgKind want) {
    switch (want) {
        case ArgKind::String: return j.get<std::string>();
        case ArgKind::Bool: return j.get<bool>();
        case ArgKind::Int: return j.get<int>();
        case ArgKind::Float: return j.get<float>();
        case ArgKind::None: break;
    }
    return {};
}

void ReadCall(PersistentCall& call, const nlohmann::json& j, LoadContext& ctx, ArgKind dynamicKind) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string())
        throw FieldError("a binding is {\"target\": {\"ref\": id}, \"method\": name, \"arg\": value}");
    // An unknown key is refused, so a misspelt "arg" is reported and not silently dropped.
    for (auto& [key, v] : j.items())
        if (key != "target" && key != "method" && key != "arg" && key != "dynamic")
            throw FieldError("a binding has no \"" + key + "\"");
    call.method = j["method"].get<std::string>();
    Object* target = ctx.ResolveRef(j["target"]);
    if (!target) throw FieldError("a binding needs a target");

    // A target object means its first component that has the method.
    Component* component = dynamic_cast<Component*>(target);
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        for (auto& c : go->Components())
            if (c->GetTypeInfo() && c->GetTypeInfo()->FindMethod(call.method)) {
                component = c.get();
                break;
            }
        if (!component) throw FieldError("\"" + go->name() + "\" has no method \"" + call.method + "\"");
    }
    const TypeInfo* type = component->GetTypeInfo();
    const MethodInfo* m = type ? type->FindMethod(call.method) : nullptr;
    if (!m) throw FieldError((type ? type->name : std::string("the target")) + " has no method \"" + call.method + "\"");

    call.dynamic = j.contains("dynamic") && j["dynamic"].is_boolean() && j["dynamic"].get<bool>();
    ArgKind given = call.dynamic ? dynamicKind : (j.contains("arg") ? KindOfJson(j["arg"]) : ArgKind::None);
    // A whole number may stand for a float argument.
    if (given == ArgKind::Int && m->arg == ArgKind::Float && !call.dynamic) given = ArgKind::Float;
    // Beyond that one widening the kinds must be equal. A dynamic value is passed on unconverted,
    // so an int event cannot be bound to a method taking a float.
    if (given != m->arg) {
        std::string what = type->name + "." + call.method + " takes " + ArgKindName(m->arg);
        if (m->arg == ArgKind::None) what = type->name + "." + call.method + " takes no argument";
        throw FieldError(what + ", the binding gives " + (call.dynamic ? "the event's value, " : "") +
                         ArgKindName(given));
    }
    if (!call.dynamic && given != ArgKind::None) call.argument = ArgOfJson(j["arg"], given);
    call.target = component;
    call.info = m;
}

}  // namespace

void ReadPersistentCalls(std::vector<PersistentCall>& calls, const nlohmann::json& j, LoadContext& ctx,
                         ArgKind dynamicKind) {
    if (!j.is_array()) throw FieldError("an event is an array of bindings");
    // Cleared only after the array check: JSON of the wrong shape leaves the earlier calls in
    // place.
    calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        // Opened outside the try, so the index is still in scope when the catch block reports the
        // error. A bad binding is left out and the ones after it are still read.
        LoadContext::Scope s(ctx, std::to_string(i));
        PersistentCall call;
        try {
            ReadCall(call, j[i], ctx, dynamicKind);
            calls.push_back(std::move(call));
        } catch (const FieldError& e) {
            ctx.Error(e.what());
        }
    }
}

nlohmann::json WritePersistentCalls(const std::vector<PersistentCall>& calls) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& c : calls) {
        // The target is the resolved component, so its own id is written even where the file had
        // named the scene object.
        nlohmann::json j{{"target", RefToJson(c.target.Get())}, {"method", c.method}};
        if (c.dynamic) j["dynamic"] = true;
        std::visit(
            [&](auto&& v) {
                // A monostate means no fixed argument, and then no "arg" key is written.
                if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) j["arg"] = v;
            },
            c.argument);
        a.push_back(std::move(j));
    }
    return a;
}

void InvokePersistentCall(const PersistentCall& call, const MethodArg& dynamicValue) {
    Component* target = call.target.Get();
    if (!target || !call.info) {
        Debug::LogWarning("event binding " + call.method + ": its target has been destroyed");
        return;
    }
    // A std::exception from the method is logged here and goes no further, so Event::Invoke
    // carries on with its remaining calls and listeners.
    try {
        call.info->invoke(*target, call.dynamic ? dynamicValue : call.argument);
    } catch (const std::exception& e) {
        Debug::LogError("\"" + target->gameObject()->name() + "\" " + call.method + " failed: " + e.what());
    }
}

}  // namespace engine
