/*
 * Moves transforms step by step along an eased line and reports their arrival. MoveTo adds an
 * entry to the list, Step advances the entries each frame, and a finished, killed or orphaned
 * entry is marked dead and removed at the end of a step. A Tween handle holds just a weak
 * reference and an id, so using it after the system or the tween is gone does nothing.
 */
#include "tween/tweener.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace tween {

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto system = system_.lock()) system->SetOnComplete(id_, std::move(callback));
    return *this;
}

bool Tween::IsActive() const {
    auto system = system_.lock();
    return system && system->IsActive(id_);
}

void Tween::Kill() {
    if (auto system = system_.lock()) system->Kill(id_);
}

TweenSystem& TweenSystem::Current() {
    // The frame hook holds the system; these only find it again while that engine lives.
    static engine::Engine* owner = nullptr;
    static std::weak_ptr<TweenSystem> current;
    engine::Engine& engine = engine::Engine::Current();
    auto system = current.lock();
    // The owner is compared too, because another engine may become current while the earlier one
    // still keeps its system alive.
    if (!system || owner != &engine) {
        system = std::make_shared<TweenSystem>();
        engine.AddFrameHook([system](float dt) { system->Step(dt); });
        owner = &engine;
        current = system;
    }
    return *system;
}

Tween TweenSystem::MoveTo(engine::Transform& target, engine::Vector3 worldPosition, float duration, Ease ease) {
    TweenId id = nextId_++;
    // The start position is read now, not at the first step, so moving the transform in between
    // does not change the line it follows.
    tweens_.push_back(Entry{id, &target, target.position(), worldPosition, duration, ease, 0.0, nullptr, false});
    return Tween(weak_from_this(), id);
}

int TweenSystem::Kill(const engine::Object& target) {
    int killed = 0;
    for (auto& e : tweens_) {
        engine::Transform* t = e.target.Get();
        if (e.dead || !t || (t != &target && t->gameObject() != &target)) continue;
        // Marked, not erased: a callback may kill tweens while Step is walking the list by index,
        // and erasing would shift the entries under it.
        e.dead = true;
        ++killed;
    }
    return killed;
}

bool TweenSystem::Kill(TweenId id) {
    Entry* e = Find(id);
    if (!e) return false;
    e->dead = true;
    return true;
}

bool TweenSystem::IsActive(TweenId id) const { return Find(id) != nullptr; }

int TweenSystem::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.dead; }));
}

void TweenSystem::SetOnComplete(TweenId id, std::function<void()> callback) {
    if (Entry* e = Find(id)) e->onComplete = std::move(callback);
}

TweenSystem::Entry* TweenSystem::Find(TweenId id) {
    for (auto& e : tweens_)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

const TweenSystem::Entry* TweenSystem::Find(TweenId id) const {
    for (auto& e : tweens_)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

void TweenSystem::Step(float dt) {
    // Tweens made by a callback start with the next step; callbacks may grow the list, so
    // entries are reached by index and not held across a callback.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = tweens_[i];
        if (e.dead) continue;
        engine::Transform* t = e.target.Get();
        if (!t) {  // its target has been destroyed
            e.dead = true;
            continue;
        }
        e.elapsed += dt;
        // The small tolerance lets a sum of frame times that falls just short count as arrived. A
        // duration of 0 goes straight to the landing, so the division below never sees it. With a
        // duration of 0.5 and steps of 0.25, the first step gives progress 0.5 and the second
        // lands.
        if (e.elapsed < e.duration - 1e-6) {
            float progress = static_cast<float>(e.elapsed / e.duration);
            t->set_position(engine::Vector3::Lerp(e.from, e.to, Evaluate(e.ease, progress)));
            continue;
        }
        t->set_position(e.to);
        e.dead = true;
        // Moved out before the call, because a callback that starts a tween can make the list
        // reallocate and leave `e` dangling. The entry is already dead by then, so the finished
        // tween reads as inactive inside its own callback.
        auto callback = std::move(e.onComplete);
        if (!callback) continue;
        // A callback that throws a standard exception is logged here, so the remaining tweens
        // still get their step.
        try {
            callback();
        } catch (const std::exception& ex) {
            engine::Debug::LogError("tween", std::string("a tween's completion callback failed: ") + ex.what());
        }
    }
    std::erase_if(tweens_, [](const Entry& e) { return e.dead; });
}

Tween MoveTo(engine::Transform& target, engine::Vector3 worldPosition, float duration, Ease ease) {
    return TweenSystem::Current().MoveTo(target, worldPosition, duration, ease);
}

int Kill(const engine::Object& target) { return TweenSystem::Current().Kill(target); }

bool Kill(TweenId id) { return TweenSystem::Current().Kill(id); }

}  // namespace tween
