// The bridge itself on both backends: how calls pick their method, what fails and how, calls from
// a native thread, runnables on Android's UI thread. The plug-ins' own wire is tested with the
// game's plug-in code (tests/game/plugin).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "android/java_bridge.h"
#include "backends.h"

namespace {

using bridge::AndroidJavaClass;
using bridge::AndroidJavaObject;
using bridge::JavaException;
using bridgetest::BackendCase;

// Each TEST_P below runs once per backend. The backend is installed before the test and removed
// after it, so none is left in place for the next.
class BridgeTest : public ::testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override { bridgetest::InstallBackend(GetParam()); }
    void TearDown() override { bridge::JavaBackend::Install(nullptr); }
    std::vector<std::string> Received() { return bridgetest::Received(GetParam()); }

    // An analytics wrapper: a plain object whose methods take Strings and a HashMap.
    AndroidJavaObject Analytics() {
        return AndroidJavaClass("com.zell.zlpluginsdk.ZLPluginSDK").CallStatic<AndroidJavaObject>("InitAnalysis", "cfg");
    }
};

TEST_P(BridgeTest, ArgumentsThatNoMethodTakesFailNamingTheCallAndReachNothing) {
    AndroidJavaObject analytics = Analytics();
    // Read and dropped, so that anything recorded while the wrapper was made stays out of the
    // check at the end.
    Received();
    // One call that has to fail: a label for the test output, the call itself, and the name its
    // error must contain.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"an int for a String", [&] { analytics.Call("onBegin", 3); }, "onBegin"},
        {"one argument too few", [&] { analytics.Call("onFaild", "mission"); }, "onFaild"},
        {"an unknown method", [&] { analytics.Call("onPaused", "mission"); }, "onPaused"},
        {"a wrong kind of object for a HashMap", [&] { analytics.Call("CustomEvent", "e", analytics); }, "CustomEvent"},
        {"a boolean asked of a void method", [&] { (void)analytics.Call<bool>("onBegin", "m"); }, "onBegin"},
        {"an unknown class", [] { AndroidJavaClass("com.example.Nowhere"); }, "com.example.Nowhere"},
        {"an unknown static field", [] { (void)AndroidJavaClass("android.widget.Toast").GetStatic<int>("LENGTH_FOREVER"); }, "LENGTH_FOREVER"},
        {"a field of another kind", [] { (void)AndroidJavaClass("android.widget.Toast").GetStatic<bool>("LENGTH_LONG"); }, "LENGTH_LONG"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call();
            // Reached when the call returns normally. An exception of another type is not caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no failure";
        } catch (const JavaException& e) {
            // Just the name is searched for, so the backends are free to word the rest of the
            // message differently.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A refused call must not have got through to the plug-in in part, for instance with a
    // converted or missing argument.
    EXPECT_TRUE(Received().empty());
}

TEST_P(BridgeTest, NullFitsReferenceParametersAndTextKeepsEveryCharacter) {
    AndroidJavaObject analytics = Analytics();
    Received();
    // The text mixes Chinese, ASCII and an emoji. The emoji is the hard case: it takes four bytes
    // in UTF-8 but a surrogate pair in a Java string, which JNI's modified UTF-8 writes as six
    // bytes, so a plain byte copy would spoil it.
    analytics.Call("onFaild", nullptr, "解锁关卡 12 😀");
    EXPECT_EQ(Received(), (std::vector<std::string>{
                              "com.zell.zlpluginsdk.ZLAnalysisWrapper.onFaild(null, java.lang.String \"解锁关卡 12 😀\")"}));
}

TEST_P(BridgeTest, StaticFieldsAndTheCurrentActivity) {
    EXPECT_EQ(AndroidJavaClass("android.widget.Toast").GetStatic<int>("LENGTH_LONG"), 1);
    AndroidJavaObject activity = bridge::CurrentActivity();
    // Asserted rather than expected, because the next line makes a call on this object.
    ASSERT_TRUE(activity);
    EXPECT_TRUE(activity.Call<AndroidJavaObject>("getApplicationContext"));
}

TEST_P(BridgeTest, ANativeThreadMayCallIn) {
    AndroidJavaObject analytics = Analytics();
    Received();
    std::thread worker([&] { analytics.Call("onBegin", "from a worker"); });
    // Joined before reading what was received, so the call has finished and the wrapper it uses by
    // reference is still alive.
    worker.join();
    EXPECT_EQ(Received(), (std::vector<std::string>{
                              "com.zell.zlpluginsdk.ZLAnalysisWrapper.onBegin(java.lang.String \"from a worker\")"}));
}

TEST_P(BridgeTest, ARunnableRunsOnceOnTheUiThreadAndNotOnTheCaller) {
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    AndroidJavaObject activity = bridge::CurrentActivity();
    activity.Call("runOnUiThread", bridge::MakeRunnable([&] {
        ranOn = std::this_thread::get_id();
        ++runs;
    }));
    // Has to come before the checks: the runnable writes to this test's locals by reference from
    // another thread, and `ranOn` is not atomic, so it must have finished before they are read or
    // go out of scope.
    bridgetest::Settle(GetParam());
    EXPECT_EQ(runs.load(), 1);
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

// The backend's name becomes the suffix of each test's name, which shows in the output where a
// failure happened.
INSTANTIATE_TEST_SUITE_P(Backends, BridgeTest, ::testing::ValuesIn(bridgetest::AllBackends()),
                         [](const auto& p) { return bridgetest::BackendName(p.param); });

#ifdef LR_HAVE_JNI
// A java.lang.reflect.Proxy is also asked hashCode, equals and toString (a HashMap key, a log
// line): Java answers them, so they never reach the game's proxy.
TEST(JniProxy, ObjectMethodsAreAnsweredInJava) {
    // This is a plain TEST without the fixture, so it installs its backend itself and removes it
    // in the last line.
    bridgetest::InstallBackend({"Jni"});
    struct Counting : bridge::AndroidJavaProxy {
        Counting() : AndroidJavaProxy("java.lang.Runnable") {}
        bridge::JavaValue Invoke(const std::string& method, const bridge::JavaArgs&) override {
            // Notes each method that arrives on the native side, so an object method that slipped
            // through would show up in the final comparison.
            calls.push_back(method);
            return nullptr;
        }
        std::vector<std::string> calls;
    };
    // The test keeps its own shared pointer, so it can still read the recorded calls after handing
    // the proxy to Java.
    auto proxy = std::make_shared<Counting>();
    AndroidJavaObject javaSide = bridge::MakeJavaProxy(proxy);
    AndroidJavaObject map("java.util.HashMap", 4);
    // Serves as both key and value: put and containsKey ask the key for its hashCode, and the
    // map's toString asks both for their text.
    map.Call<AndroidJavaObject>("put", javaSide, javaSide);
    EXPECT_TRUE(map.Call<bool>("containsKey", javaSide));
    EXPECT_NE(map.Call<std::string>("toString").find("native proxy of java.lang.Runnable"), std::string::npos);
    javaSide.Call("run");
    // The whole list is compared: "run" must have arrived exactly once, and nothing from the map
    // calls before it.
    EXPECT_EQ(proxy->calls, std::vector<std::string>{"run"});
    bridge::JavaBackend::Install(nullptr);
}
#endif

}  // namespace
