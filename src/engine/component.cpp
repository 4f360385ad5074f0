/*
 * Turns changes of a behaviour's enabled flag into its lifecycle hooks and ties its routines to
 * its active time. Becoming active runs OnEnable and queues Start with the engine; becoming
 * inactive stops the routines, then runs OnDisable. What a hook throws is reported to the engine
 * and goes no further.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/type_registry.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// Needs an owning object, unlike transform(), which returns null without one.
const std::string& Component::name() const { return gameObject_->name(); }

void Behaviour::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !IsAlive()) return;
    if (on) {
        // While the lifecycle is suspended, as when a scene is being built, only the flag is
        // stored and no hook runs.
        if (!Engine::Current().LifecycleSuspended()) {
            // Set before the hook, so an OnEnable that disables its own behaviour still gets the
            // matching OnBecameInactive.
            activeState_ = true;
            OnBecameActive();
        }
    } else if (activeState_) {
        activeState_ = false;
        OnBecameInactive();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

MonoBehaviour::~MonoBehaviour() {
    // The engine may already be gone, and Current() asserts that one exists.
    if (Engine::HasCurrent()) {
        Engine::Current().StopCoroutines(this);
        Engine::Current().UnregisterBehaviour(this);
    }
}

void MonoBehaviour::OnBecameActive() {
    Engine& engine = Engine::Current();
    try {
        OnEnable();
    } catch (const std::exception& e) {
        engine.ReportCallbackError(this, "OnEnable", e);
    } catch (...) {
        engine.ReportCallbackError(this, "OnEnable");
    }
    // Queued even if OnEnable threw. Once started_ is set, later enabling runs OnEnable again but
    // not Start.
    if (!started_) engine.ScheduleStart(this);
}

void MonoBehaviour::OnBecameInactive() {
    Engine& engine = Engine::Current();
    engine.StopCoroutines(this);
    try {
        OnDisable();
    } catch (const std::exception& e) {
        engine.ReportCallbackError(this, "OnDisable", e);
    } catch (...) {
        engine.ReportCallbackError(this, "OnDisable");
    }
}

CoroutineId MonoBehaviour::StartCoroutine(Coroutine routine) {
    return Engine::Current().StartCoroutine(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(CoroutineId id) { Engine::Current().StopCoroutine(id); }

void MonoBehaviour::StopAllCoroutines() { Engine::Current().StopCoroutines(this); }

namespace {
// The name is taken by value because the routine outlives the caller's string. The method is
// looked up only after the wait, so a wrong name, or a method that takes an argument, is warned
// about then.
Coroutine InvokeLater(MonoBehaviour* self, std::string method, float seconds) {
    co_yield WaitForSeconds{seconds};
    const TypeInfo* type = self->GetTypeInfo();
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (m && m->arg == ArgKind::None) m->invoke(*self, {});
    else Debug::LogWarning("Invoke: " + (type ? type->name : std::string("component")) + " has no method " + method);
}
}  // namespace

// Being a routine, the call is dropped if the behaviour is disabled or destroyed first. Even 0
// seconds waits for a later frame.
void MonoBehaviour::Invoke(const std::string& methodName, float seconds) {
    StartCoroutine(InvokeLater(this, methodName, seconds));
}

}  // namespace engine
