// Calls by name and the main-thread queue.
#include <gtest/gtest.h>

#include <thread>

#include "core_probe.h"
#include "engine/log.h"

using namespace engine;
using namespace enginetest;

namespace {

// Covers two indirect ways to run code: SendMessage, which looks up a registered method by name on
// an object's components, and the main-thread queue, whose actions run inside a Tick. Between
// them, a throwing Update checks that a failure in one callback ends in the log and not in the
// frame. Probe records the calls and LogCapture holds the messages.
class Calls : public ::testing::Test, public EngineFixture {};

TEST_F(Calls, SendMessageCallsTheMethodOnEveryComponentWithOrWithoutItsArgument) {
    GameObject* go = GameObject::Create("Target");
    auto* first = go->AddComponent<Probe>();
    auto* second = go->AddComponent<Probe>();
    LogCapture log;

    EXPECT_TRUE(go->SendMessage("Ping"));
    EXPECT_TRUE(go->SendMessage("Ping", std::string("ignored")));
    EXPECT_EQ(first->pings, 2) << "a method without a parameter takes a message with an argument";
    EXPECT_EQ(second->pings, 2);

    EXPECT_TRUE(go->SendMessage("Say", std::string("open")));
    EXPECT_EQ(first->said, "open");
    EXPECT_EQ(second->said, "open");

    // The result is still true, because receivers were found; that the argument is missing shows
    // only in the log.
    EXPECT_TRUE(go->SendMessage("Say"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "takes a string")) << "a missing argument is reported, not guessed";

    EXPECT_FALSE(go->SendMessage("Fly"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fly has no receiver"));
}

TEST_F(Calls, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    // A local type that is not registered by name: the typed AddComponent takes it all the same.
    struct Thrower : MonoBehaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("Bad")->AddComponent<Thrower>();
    auto* probe = GameObject::Create("Good")->AddComponent<Probe>();
    probe->label = "good";
    LogCapture log;
    Tick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Bad\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update failed: boom"));
    EXPECT_EQ(Journal().back(), "good.Update");
}

TEST_F(Calls, MainThreadQueueKeepsEachProducersOrderAndRunsOnALaterFrame) {
    constexpr int kThreads = 4, kEach = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            // The action keeps t and i by value, since the loops have moved on when it runs. The
            // producers only queue; seen is filled during Tick, so it needs no lock.
            for (int i = 0; i < kEach; ++i) engine.mainThreadQueue().Enqueue([&seen, t, i] { seen[t].push_back(i); });
        });
    // After the joins all 4 * 500 = 2000 actions are queued, and one Tick must run them all.
    for (auto& p : producers) p.join();
    EXPECT_TRUE(seen[0].empty()) << "nothing runs before a frame";

    bool ranLater = false;
    engine.mainThreadQueue().Enqueue([&] {
        engine.mainThreadQueue().Enqueue([&] { ranLater = true; });
    });
    Tick();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach));
        // Only the order within one producer is checked. How the threads interleave is left open.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i);
    }
    EXPECT_FALSE(ranLater) << "an action queued while the queue runs waits for the next frame";
    Tick();
    EXPECT_TRUE(ranLater);
}

}  // namespace
