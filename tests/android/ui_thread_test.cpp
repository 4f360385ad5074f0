// The in-process backend's UI thread: actions run in the order they were posted, and a backend
// that is told to stop first runs what was already queued, as Android's looper would before
// the activity goes.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "android/in_process_backend.h"

namespace {

TEST(InProcessUiThread, StoppingRunsEveryQueuedActionInOrder) {
    auto backend = std::make_shared<bridge::InProcessBackend>();
    std::vector<int> ran;  // written on the UI thread only, read after it has ended
    std::promise<void> firstStarted, releaseFirst;
    auto release = releaseFirst.get_future().share();
    backend->RunOnUiThread([&, release] {
        firstStarted.set_value();
        release.wait();
        ran.push_back(1);
    });
    for (int i = 2; i <= 4; ++i) backend->RunOnUiThread([&ran, i] { ran.push_back(i); });
    firstStarted.get_future().wait();

    // The stop is asked for while the first action runs and three more wait behind it.
    std::thread stopper([&backend] { backend.reset(); });
    // A pause so the stop request is in before the first action ends; the check below does not
    // depend on it, it only gives a loop that drops queued work the chance to show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    releaseFirst.set_value();
    stopper.join();

    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
