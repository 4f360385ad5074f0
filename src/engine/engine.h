// The engine: owns the scenes, the update lists, routines, deferred destroys, the main-thread
// queue and the per-process services, and runs one frame per Tick in a fixed order:
//  1. apply a scene load requested earlier (old objects destroyed, new ones created, then
//     Awake and OnEnable for each after all of them exist);
//  2. input: queued events become this frame's state; the event system dispatches pointer events;
//  3. Start for every enabled behaviour that has not started, then Update;
//  4. routines waiting for the next frame or for seconds; frame hooks (tweens); main-thread queue;
//  5. LateUpdate;
//  6. UI rebuild (layout, meshes, mesh effects) and rendering;
//  7. routines waiting for the end of the frame; then deferred destroys; after a scene was
//     replaced, the sprite sheets nothing shows any more are released.
// An exception escaping one callback is logged with the object, component and callback, and the
// frame goes on with the next callback.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/coroutine.h"
#include "engine/frame_ui.h"
#include "engine/input.h"
#include "engine/main_thread_queue.h"
#include "engine/object.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class MonoBehaviour;
class Behaviour;
class GameObject;
class Object;
class Resources;
class TypeRegistry;
class UISystem;
class Camera;
struct RenderList;

class Engine {
public:
    // The engine becomes the current one (the static façades reach it); only one exists at a time.
    explicit Engine(std::unique_ptr<Platform> platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame of `dt` seconds of game time.
    void Tick(float dt);
    // Runs frames of `dt` until `seconds` of game time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    // Loads a scene at once (for the program's start and for tests): the running scene is
    // replaced before this returns. Throws SceneLoadError when the file is bad.
    void LoadSceneNow(const std::string& name);
    void RequestSceneLoad(const std::string& name, bool async);
    bool HasPendingSceneLoad() const;
    // Walkthroughs and the room solver play the same frames on any machine: a scene file read in
    // the background is read at the next frame rather than left to finish in its own time.
    void SetAwaitSceneReads(bool on) { awaitSceneReads_ = on; }

    Scene* activeScene() const { return activeScene_.get(); }
    Scene* persistentScene() const { return persistentScene_.get(); }
    // A fresh empty running scene (tests use it as a blank stage).
    Scene* NewScene(const std::string& name);

    Platform& platform() { return *platform_; }
    TypeRegistry& registry() { return *registry_; }
    Resources& resources() { return *resources_; }
    // The UI system (engine/ui/ui_system.h defines it, with the UI's types).
    UISystem& ui();
    // The drawing order changed: the UI system sorts again at its next rebuild.
    void MarkDrawOrderChanged() { ui_->MarkOrderChanged(); }
    TimeState& time() { return time_; }
    InputState& input() { return input_; }
    ApplicationState& application() { return app_; }
    ScreenState& screen() { return screen_; }
    MainThreadQueue& mainThreadQueue() { return queue_; }

    void QueueInput(const InputEvent& e) { pendingInput_.push_back(e); }

    // Called at step 4 of every frame, after the routines (tweens use it).
    using FrameHook = std::function<void(float dt)>;
    int AddFrameHook(FrameHook hook);

    // Whether the last frame changed nothing worth redrawing and had no work running: no input,
    // nothing moved or rebuilt, no routine waiting, no sound, no queued action or pending load.
    bool IsIdle() const;

    // Exceptions escaping game callbacks come here.
    void ReportCallbackError(const Object* where, const char* callback, const std::exception& e);
    void ReportCallbackError(const Object* where, const char* callback);

    // --- used by the object model ---
    void RegisterBehaviour(MonoBehaviour* b);
    void UnregisterBehaviour(MonoBehaviour* b);
    void ScheduleStart(MonoBehaviour* b);
    CoroutineId StartCoroutine(MonoBehaviour* owner, Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopCoroutines(const MonoBehaviour* owner);
    void ScheduleDestroy(Object* o);
    void Bury(std::unique_ptr<Object> o);  // frees it at the end of the frame
    // While creating a scene's objects, lifecycle hooks wait until all of them exist.
    bool LifecycleSuspended() const { return suspendLifecycle_ > 0; }
    void SuspendLifecycle() { ++suspendLifecycle_; }
    void ResumeLifecycle() { --suspendLifecycle_; }

private:
    struct RoutineEntry;
    void ApplySceneLoad();
    void ReplaceScene(std::unique_ptr<Scene> scene);
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(int phase);
    bool StepRoutine(RoutineEntry& r);
    void FlushDestroys();
    void Compact();

    std::unique_ptr<Platform> platform_;
    std::unique_ptr<TypeRegistry> registry_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<FrameUI> ui_;
    std::unique_ptr<RenderList> renderList_;  // reused every frame
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;

    TimeState time_;
    InputState input_;
    ApplicationState app_;
    ScreenState screen_;
    MainThreadQueue queue_;
    std::vector<InputEvent> pendingInput_;

    std::vector<MonoBehaviour*> behaviours_;  // update order; null where one was removed
    size_t removedBehaviours_ = 0;            // the nulls in behaviours_
    std::vector<Ref<MonoBehaviour>> pendingStart_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    CoroutineId nextRoutineId_ = 1;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    std::map<int, FrameHook> frameHooks_;
    int nextHookId_ = 1;

    struct PendingLoad;
    std::unique_ptr<PendingLoad> pendingLoad_;
    bool awaitSceneReads_ = false;
    int suspendLifecycle_ = 0;
    bool busy_ = true;
    bool releaseSheets_ = false;  // a scene was replaced: release the sheets it alone used
};

}  // namespace engine
