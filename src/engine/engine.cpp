#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <future>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/register_engine_types.h"
#include "engine/render_list.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
}  // namespace

struct Engine::RoutineEntry {
    CoroutineId id = 0;
    Ref<MonoBehaviour> owner;
    const MonoBehaviour* ownerKey = nullptr;
    Coroutine routine;
    double resumeAt = 0;  // for WaitForSeconds, in game time
    int64_t startedFrame = 0;
    bool stopped = false;
};

struct Engine::PendingLoad {
    std::string name;
    bool async = false;
    bool awaited = false;                // read on this thread as the load is applied
    std::future<nlohmann::json> parsed;  // async loads read and parse on a worker thread
    std::string file;
};

Engine::Engine(std::unique_ptr<Platform> platform)
    : platform_(platform ? std::move(platform) : std::make_unique<Platform>()),
      registry_(std::make_unique<TypeRegistry>()),
      resources_(std::make_unique<Resources>()),
      renderList_(std::make_unique<RenderList>()) {
    assert(!g_current && "one engine at a time");
    g_current = this;
    ui_ = MakeFrameUI();
    RegisterEngineTypes(*registry_);
    activeScene_ = std::make_unique<Scene>("Untitled");
    persistentScene_ = std::make_unique<Scene>(kPersistentSceneName);
}

Engine::~Engine() {
    // Tear the scenes down with the lifecycle: OnDisable/OnDestroy run while the engine exists.
    for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        for (auto& root : s->roots_)
            if (root->IsAlive()) root->DestroyTree();
    }
    routines_.clear();
    activeScene_.reset();
    persistentScene_.reset();
    graveyard_.clear();
    ui_.reset();
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Scene* Engine::NewScene(const std::string& name) {
    ReplaceScene(std::make_unique<Scene>(name));
    return activeScene_.get();
}

void Engine::ReplaceScene(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(activeScene_);
    if (old) {
        for (auto& root : old->roots_)
            if (root->IsAlive()) root->DestroyTree();
        for (auto& root : old->roots_) graveyard_.push_back(std::move(root));
        old->roots_.clear();
    }
    activeScene_ = std::move(scene);
    releaseSheets_ = true;
    Transform::MarkMoved();
    ui_->MarkOrderChanged();
    // Every object of the new scene exists; now Awake and OnEnable, root by root.
    for (size_t i = 0; i < activeScene_->roots_.size(); ++i) {
        activeScene_->roots_[i]->RefreshActivity();
    }
}

void Engine::LoadSceneNow(const std::string& name) {
    auto file = resources_->FindFile("Scenes/" + name, {".json"});
    if (!file) throw SceneLoadError({{"Scenes/" + name + ".json", "", "no scene named \"" + name + "\""}});
    nlohmann::json data = SceneLoader::ReadJsonFile(*file);
    auto scene = std::make_unique<Scene>(name);
    SuspendLifecycle();
    try {
        SceneLoader::BuildScene(data, *file, *scene);
    } catch (...) {
        ResumeLifecycle();
        throw;
    }
    ResumeLifecycle();
    ReplaceScene(std::move(scene));
}

void Engine::RequestSceneLoad(const std::string& name, bool async) {
    auto load = std::make_unique<PendingLoad>();
    load->name = name;
    load->async = async;
    if (async) {
        auto file = resources_->FindFile("Scenes/" + name, {".json"});
        if (!file) {
            Debug::LogError("scene", "cannot load scene \"" + name + "\": there is no scene file of that name");
            return;
        }
        load->file = *file;
        // An awaited read lands on the next frame however it is made, so it is made then, on this
        // thread: a walkthrough or a solver's try starts no thread.
        load->awaited = awaitSceneReads_;
        load->parsed = std::async(load->awaited ? std::launch::deferred : std::launch::async,
                                  [f = *file] { return SceneLoader::ReadJsonFile(f); });
    }
    pendingLoad_ = std::move(load);
}

bool Engine::HasPendingSceneLoad() const { return pendingLoad_ != nullptr; }

void Engine::ApplySceneLoad() {
    if (!pendingLoad_) return;
    if (pendingLoad_->async && !pendingLoad_->awaited &&
        pendingLoad_->parsed.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    auto load = std::move(pendingLoad_);
    try {
        if (!load->async) {
            LoadSceneNow(load->name);
            return;
        }
        nlohmann::json data = load->parsed.get();
        auto scene = std::make_unique<Scene>(load->name);
        SuspendLifecycle();
        try {
            SceneLoader::BuildScene(data, load->file, *scene);
        } catch (...) {
            ResumeLifecycle();
            throw;
        }
        ResumeLifecycle();
        ReplaceScene(std::move(scene));
    } catch (const SceneLoadError& e) {
        // The running scene stays; the message names the file and the place.
        Debug::LogError("scene", std::string("cannot load scene \"") + load->name + "\": " + e.what());
    }
}

void Engine::Tick(float dt) {
    busy_ = false;
    const uint64_t movedBefore = Transform::Epoch();
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // 1. scene load
    if (pendingLoad_) {
        busy_ = true;
        ApplySceneLoad();
    }

    // 2. input and pointer events
    platform_->PollEvents(pendingInput_);
    input_.BeginFrame(pendingInput_);
    if (!pendingInput_.empty()) busy_ = true;
    pendingInput_.clear();
    ui_->ProcessInput(input_);

    // 3. Start, then Update
    RunStarts();
    RunUpdates(false);

    // 4. routines, frame hooks, main-thread queue
    RunRoutines(0);
    for (auto it = frameHooks_.begin(); it != frameHooks_.end();) {
        auto next = std::next(it);
        try {
            it->second(time_.deltaTime);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("frame hook failed: ") + e.what());
        }
        it = next;
    }
    if (queue_.RunPending() > 0) busy_ = true;

    // 5. LateUpdate
    RunUpdates(true);

    // 6. UI rebuild and rendering
    if (ui_->Rebuild()) busy_ = true;
    if (platform_->WantsRender()) {
        renderList_->width = screen_.width;
        renderList_->height = screen_.height;
        ui_->BuildRenderList(*renderList_);
        platform_->Render(*renderList_);
    }

    // 7. end of frame: routines, deferred destroys
    RunRoutines(1);
    FlushDestroys();
    Compact();
    // The left scene's objects are gone now: its sprite sheets go with them.
    if (releaseSheets_) {
        releaseSheets_ = false;
        resources_->ReleaseUnusedSheets();
    }
    // Something that moved (a tween, a drag, an Update) must be drawn again next frame too.
    if (!routines_.empty() || platform_->IsSoundPlaying() || Transform::Epoch() != movedBefore) busy_ = true;
}

void Engine::RunFor(float seconds, float dt) {
    // Whole frames: the count is rounded so that 45 s at 1/60 s is exactly 2700 frames.
    auto frames = static_cast<int64_t>(seconds / dt + 0.5f);
    for (int64_t i = 0; i < frames; ++i) Tick(dt);
}

bool Engine::IsIdle() const { return !busy_ && !pendingLoad_ && queue_.Empty(); }

void Engine::ReportCallbackError(const Object* where, const char* callback, const std::exception& e) {
    std::string place;
    if (auto* c = dynamic_cast<const Component*>(where)) {
        place = "\"" + (c->gameObject() ? c->gameObject()->name() : std::string("?")) + "\" " +
                (c->GetTypeInfo() ? c->GetTypeInfo()->name : std::string("component"));
    } else if (auto* go = dynamic_cast<const GameObject*>(where)) {
        place = "\"" + go->name() + "\"";
    }
    Debug::LogError(place + " " + callback + " failed: " + e.what());
}

void Engine::ReportCallbackError(const Object* where, const char* callback) {
    ReportCallbackError(where, callback, std::runtime_error("unknown exception"));
}

// ---- behaviours ----

void Engine::RegisterBehaviour(MonoBehaviour* b) {
    b->behaviourIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
}

void Engine::UnregisterBehaviour(MonoBehaviour* b) {
    if (b->behaviourIndex_ >= 0 && b->behaviourIndex_ < static_cast<int>(behaviours_.size()) &&
        behaviours_[static_cast<size_t>(b->behaviourIndex_)] == b) {
        behaviours_[static_cast<size_t>(b->behaviourIndex_)] = nullptr;
        ++removedBehaviours_;
    }
    b->behaviourIndex_ = -1;
}

void Engine::ScheduleStart(MonoBehaviour* b) { pendingStart_.emplace_back(b); }

void Engine::RunStarts() {
    // Starts scheduled while starting (objects created in a Start) run in this pass too.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        MonoBehaviour* b = pendingStart_[i].Get();
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        try {
            b->Start();
        } catch (const std::exception& e) {
            ReportCallbackError(b, "Start", e);
        } catch (...) {
            ReportCallbackError(b, "Start");
        }
    }
    // Those still not started (disabled again before their turn) wait for their next enabling.
    pendingStart_.clear();
}

void Engine::RunUpdates(bool late) {
    // Behaviours added during the pass wait for the next frame.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        MonoBehaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->activeState_ || !b->enabled() || !b->gameObject()->activeInHierarchy()) continue;
        try {
            if (late) b->LateUpdate();
            else b->Update();
        } catch (const std::exception& e) {
            ReportCallbackError(b, late ? "LateUpdate" : "Update", e);
        } catch (...) {
            ReportCallbackError(b, late ? "LateUpdate" : "Update");
        }
    }
}

void Engine::Compact() {
    // Only once a quarter of the slots are empty, so a frame does not walk the list for nothing.
    if (removedBehaviours_ * 4 < behaviours_.size() + 16) return;
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (!behaviours_[r]) continue;
        behaviours_[r]->behaviourIndex_ = static_cast<int>(w);
        behaviours_[w++] = behaviours_[r];
    }
    behaviours_.resize(w);
    removedBehaviours_ = 0;
}

// ---- routines ----

CoroutineId Engine::StartCoroutine(MonoBehaviour* owner, Coroutine routine) {
    if (!routine.Valid()) return 0;
    if (!owner->isActiveAndEnabled()) {
        Debug::LogWarning("a routine cannot start on \"" + owner->gameObject()->name() + "\": it is inactive");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = owner;
    entry->ownerKey = owner;
    entry->routine = std::move(routine);
    entry->startedFrame = time_.frameCount;
    RoutineEntry& r = *entry;
    CoroutineId id = r.id;
    routines_.push_back(std::move(entry));
    // A routine runs at once up to its first wait.
    StepRoutine(*routines_.back());
    return id;
}

bool Engine::StepRoutine(RoutineEntry& r) {
    try {
        r.routine.Resume();
    } catch (const std::exception& e) {
        ReportCallbackError(r.owner.Get(), "routine", e);
        r.stopped = true;
        return false;
    } catch (...) {
        ReportCallbackError(r.owner.Get(), "routine");
        r.stopped = true;
        return false;
    }
    if (r.routine.Done()) {
        r.stopped = true;
        return false;
    }
    if (auto* w = std::get_if<WaitForSeconds>(&r.routine.Current())) r.resumeAt = time_.time + w->seconds;
    r.startedFrame = time_.frameCount;
    return true;
}

void Engine::StopCoroutine(CoroutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
}

void Engine::StopCoroutines(const MonoBehaviour* owner) {
    for (auto& r : routines_)
        if (r->ownerKey == owner) r->stopped = true;
}

void Engine::RunRoutines(int phase) {
    // phase 0: next frame, seconds, conditions; phase 1: end of frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& r = *routines_[i];
        if (r.stopped || !r.owner) continue;
        const YieldInstruction& w = r.routine.Current();
        bool due = false;
        if (phase == 1) {
            due = std::holds_alternative<WaitForEndOfFrame>(w);
        } else if (std::holds_alternative<NextFrame>(w)) {
            due = r.startedFrame < time_.frameCount;
        } else if (std::holds_alternative<WaitForSeconds>(w)) {
            due = time_.time >= r.resumeAt - 1e-9 && r.startedFrame < time_.frameCount;
        } else if (auto* u = std::get_if<WaitUntil>(&w)) {
            due = r.startedFrame < time_.frameCount && u->condition && u->condition();
        }
        if (due) StepRoutine(r);
    }
    std::erase_if(routines_, [](auto& r) { return r->stopped || !r->owner; });
}

// ---- destroys ----

void Engine::ScheduleDestroy(Object* o) { pendingDestroy_.emplace_back(o); }

void Engine::Bury(std::unique_ptr<Object> o) { graveyard_.push_back(std::move(o)); }

void Engine::FlushDestroys() {
    // Destroying may schedule more destroys (OnDestroy handlers); take them in this pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Ref<Object> r = pendingDestroy_[i];
        if (r) DestroyImmediate(r.Get());
    }
    pendingDestroy_.clear();
    graveyard_.clear();
}

int Engine::AddFrameHook(FrameHook hook) {
    int id = nextHookId_++;
    frameHooks_[id] = std::move(hook);
    return id;
}


}  // namespace engine
