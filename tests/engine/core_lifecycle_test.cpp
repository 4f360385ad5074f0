// Lifecycle order over scene loads, persistent roots, and waiting routines.
#include <gtest/gtest.h>

#include <thread>

#include "core_probe.h"
#include "engine/scene.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks in which order, and in which frame, the engine calls behaviours while scenes load, are
// replaced and objects are switched on and off. Most tests load a small JSON scene or create an
// object, run frames, and compare the journal that Probe fills with an exact list; Take empties it
// between steps, so each list covers one stretch. The routine tests record frame numbers instead.
// The last test asks the engine whether anything moved or is waiting.
class Lifecycle : public ::testing::Test, public EngineFixture {
protected:
    void WriteScenes() {
        files.Write("Scenes/First.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Probe", "label": "keeper", "other": {"ref": "b"}}]},
            {"name": "A", "components": [{"type": "Probe", "label": "a"}],
             "children": [{"name": "B", "id": "b", "components": [{"type": "Probe", "label": "b"}]}]}]})");
        files.Write("Scenes/Second.json", R"({"objects": [
            {"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})");
    }
    // The exchange hands the entries over and leaves an empty list behind, so a bare call discards
    // what was noted so far.
    static std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
};

TEST_F(Lifecycle, AllObjectsExistBeforeAwakeAndStartPrecedesUpdate) {
    WriteScenes();
    engine.LoadSceneNow("First");
    // "keeper" refers to "b", which comes later in the file: it is set before anything wakes.
    Probe* keeper = GameObject::Find("Keeper")->GetComponent<Probe>();
    ASSERT_TRUE(keeper->other);
    EXPECT_EQ(keeper->other->name(), "B");
    // Awake and OnEnable come as a pair, object by object in file order with the child after its
    // parent. No Start appears, since no frame has run.
    EXPECT_EQ(Take(), (std::vector<std::string>{"keeper.Awake", "keeper.OnEnable", "a.Awake", "a.OnEnable",
                                                "b.Awake", "b.OnEnable"}));
    Tick();
    // All three are started before the first one is updated.
    EXPECT_EQ(Take(), (std::vector<std::string>{"keeper.Start", "a.Start", "b.Start", "keeper.Update", "a.Update",
                                                "b.Update"}));
}

TEST_F(Lifecycle, SceneLoadReplacesOnTheNextFrameAndPersistentRootsSurvive) {
    WriteScenes();
    engine.LoadSceneNow("First");
    // A Ref turns false when its object is destroyed, so both can still be tested after the change
    // of scene. A plain pointer to A could not.
    Ref<GameObject> keeper = GameObject::Find("Keeper");
    Ref<GameObject> a = GameObject::Find("A");
    DontDestroyOnLoad(keeper.Get());
    // This frame uses up the starts and first updates of the old scene, and Take drops them, so
    // the list below holds only the change of scene.
    Tick();
    Take();

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "First") << "the load waits for the next frame";
    EXPECT_TRUE(a);
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(a);
    ASSERT_TRUE(keeper);
    // The old objects are disabled parent first and destroyed child first. Then C wakes and starts
    // within the same frame, ahead of all updates.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "b.OnDestroy", "a.OnDestroy",
                                                "c.Awake", "c.OnEnable", "c.Start", "keeper.Update", "c.Update"}))
        << "the persistent root is not started again";
}

TEST_F(Lifecycle, BackgroundLoadReplacesWhenReady) {
    WriteScenes();
    engine.LoadSceneNow("First");
    SceneManager::LoadSceneAsync("Second");
    // The file is read on another thread: frames go on until it is ready.
    for (int i = 0; i < 2000 && SceneManager::ActiveSceneName() != "Second"; ++i) {
        Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

// Walkthroughs depend on it: however slow the reading thread, the load lands on the next frame.
TEST_F(Lifecycle, AnAwaitedBackgroundLoadReplacesOnTheNextFrame) {
    WriteScenes();
    engine.LoadSceneNow("First");
    // Set before the load is requested. One Tick must then be enough, where the test above has to
    // poll.
    engine.SetAwaitSceneReads(true);
    SceneManager::LoadSceneAsync("Second");
    Tick();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(Lifecycle, ActivationWakesAnInactiveObjectOnce) {
    GameObject* go = GameObject::Create("Late");
    go->SetActive(false);
    // The label is set while the object is still asleep, so even the first entry carries it.
    go->AddComponent<Probe>()->label = "late";
    EXPECT_TRUE(Take().empty()) << "an inactive object does not wake";
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    // The first activation gives Awake and OnEnable, the deactivation OnDisable, and the second
    // activation only OnEnable.
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnEnable"}));
}

// Routines that note the frame they resume in.
class Waiter : public MonoBehaviour {
public:
    // Filled after each co_yield, so the number is the frame of resuming, not of waiting, and the
    // order is the order of resuming.
    std::vector<std::pair<std::string, int64_t>> resumed;
    Coroutine Seconds(float s) {
        co_yield WaitForSeconds{s};
        resumed.emplace_back("seconds", Time::frameCount());
    }
    Coroutine Frames() {
        co_yield NextFrame{};
        resumed.emplace_back("next", Time::frameCount());
        co_yield NextFrame{};
        resumed.emplace_back("next", Time::frameCount());
    }
    Coroutine EndOfFrame() {
        co_yield WaitForEndOfFrame{};
        resumed.emplace_back("end", Time::frameCount());
    }
};

TEST_F(Lifecycle, RoutinesResumeOnTheRightFrame) {
    GameObject* go = GameObject::Create("Waiter");
    auto* w = go->AddComponent<Waiter>();
    Tick();  // frame 1
    w->StartCoroutine(w->Seconds(0.1f));  // 6 frames of 1/60 s
    w->StartCoroutine(w->Frames());
    w->StartCoroutine(w->EndOfFrame());
    Tick(7);
    using P = std::pair<std::string, int64_t>;
    // The routines start after frame 1. NextFrame resumes in 2 and 3, and the end of frame 2 comes
    // after its "next". The 0.1 s wait takes 6 frames from 1 and so ends in 7. The ticks run on to
    // frame 8, so a routine resuming one frame late would show up as a different number.
    EXPECT_EQ(w->resumed, (std::vector<P>{{"next", 2}, {"end", 2}, {"next", 3}, {"seconds", 7}}));
}

TEST_F(Lifecycle, RoutinesEndWithTheirOwner) {
    GameObject* go = GameObject::Create("Waiter");
    auto* w = go->AddComponent<Waiter>();
    // 0.05 s is 3 frames, so the 10 frames run below would be ample for it to resume.
    w->StartCoroutine(w->Seconds(0.05f));
    go->SetActive(false);
    Tick(10);
    // Switching the owner on again must not revive the stopped routine, which is why more frames
    // follow.
    go->SetActive(true);
    Tick(10);
    EXPECT_TRUE(w->resumed.empty()) << "deactivation stops routines";
    w->StartCoroutine(w->Seconds(0.05f));
    // From here on w must not be used, so nothing can be read from it afterwards. The frames that
    // follow only have to run through.
    DestroyImmediate(go);
    Tick(10);  // must not resume a routine of a destroyed behaviour
}

}  // namespace

namespace {

// Moves its object while `moving` is set.
class Mover : public engine::MonoBehaviour {
public:
    bool moving = false;
    void Update() override {
        // The position is set only while moving, so a frame at rest leaves the transform
        // untouched.
        if (moving) transform()->set_localPosition(transform()->localPosition() + engine::Vector3{1, 0, 0});
    }
};

TEST_F(Lifecycle, TheEngineIsIdleOnlyWhenNothingMovedOrWaits) {
    auto* mover = GameObject::Create("Mover")->AddComponent<Mover>();
    Tick(2);
    EXPECT_TRUE(engine.IsIdle());
    mover->moving = true;
    Tick();
    EXPECT_FALSE(engine.IsIdle()) << "a moving object must be drawn again";
    mover->moving = false;
    // The answer depends on the latest frame: one frame without movement is enough to be idle
    // again.
    Tick();
    EXPECT_TRUE(engine.IsIdle());
    engine.QueueInput({engine::InputEvent::Type::MouseMove, {5, 5}});
    Tick();
    EXPECT_FALSE(engine.IsIdle()) << "input arrived";
    engine.mainThreadQueue().Enqueue([] {});
    EXPECT_FALSE(engine.IsIdle()) << "an action waits";
}

}  // namespace
