// Position tweens: a transform moves to a world position over a time of game time with an
// easing, lands exactly on it, then calls back once.
//
//     tween::MoveTo(*piece->transform(), cell->transform()->position(), 0.6f, tween::Ease::Linear)
//         .OnComplete([self = Ref<TuXing>(piece), cell] { if (self) self->OnMoveComplete(cell); });
//
// Tweens are stepped at step 4 of every frame (after the routines) with the frame's game delta,
// from the frame they are created in. A tween dies with its target: once the transform (or its
// object) has been destroyed the tween is dropped and its callback never runs.
//
// The tween system belongs to the running engine: it is created the first time a tween is made
// and is owned by the engine's frame hook, so it ends with the engine and a new engine starts
// with none.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "tween/ease.h"

namespace tween {

using TweenId = int;
class TweenSystem;

// A running tween: chain OnComplete on it; keep its id to kill it later.
class Tween {
public:
    // The callback runs once, when the tween reaches its target (not when it is killed).
    Tween& OnComplete(std::function<void()> callback);
    TweenId id() const { return id_; }
    bool IsActive() const;
    void Kill();

private:
    friend class TweenSystem;
    Tween(std::weak_ptr<TweenSystem> system, TweenId id) : system_(std::move(system)), id_(id) {}
    std::weak_ptr<TweenSystem> system_;
    TweenId id_;
};

class TweenSystem : public std::enable_shared_from_this<TweenSystem> {
public:
    // The running engine's tween system, created on first use.
    static TweenSystem& Current();

    Tween MoveTo(engine::Transform& target, engine::Vector3 worldPosition, float duration, Ease ease);
    // Kills every tween of a transform or of the object that carries it; answers how many.
    int Kill(const engine::Object& target);
    bool Kill(TweenId id);
    bool IsActive(TweenId id) const;
    int ActiveCount() const;
    void SetOnComplete(TweenId id, std::function<void()> callback);

    // Advances every tween by `dt` seconds (the engine's frame hook calls it).
    void Step(float dt);

private:
    struct Entry {
        TweenId id;
        engine::Ref<engine::Transform> target;
        engine::Vector3 from, to;
        float duration;
        Ease ease;
        double elapsed = 0;
        std::function<void()> onComplete;
        bool dead = false;
    };
    Entry* Find(TweenId id);
    const Entry* Find(TweenId id) const;

    std::vector<Entry> tweens_;
    TweenId nextId_ = 1;
};

// Shorthands on the running engine's tween system.
Tween MoveTo(engine::Transform& target, engine::Vector3 worldPosition, float duration, Ease ease = Ease::Linear);
int Kill(const engine::Object& target);
bool Kill(TweenId id);

}  // namespace tween
