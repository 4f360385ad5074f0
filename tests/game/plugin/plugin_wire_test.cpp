// What the plug-in SDK's Android classes send over the bridge, checked on the receiving side
// (the Java stand-in of the plug-ins, or the in-process one), and the callbacks coming back.
#include <atomic>
#include <functional>
#include <thread>

#include "game/ads/analysis_adapter.h"
#include "plugin_fixture.h"

namespace {

using plugintest::PluginFixture;
using Lines = std::vector<std::string>;

const std::string kSdk = "com.zell.zlpluginsdk.ZLPluginSDK.";
const std::string kAnalytics = "com.zell.zlpluginsdk.ZLAnalysisWrapper.";
const std::string kAds = "com.zell.zlpluginsdk.ZLADSWrapper.";
// Put together from kSdk when the program starts. Within one source file such constants are
// initialised from top to bottom, so this one must stay below kSdk.
const std::string kInitAnalysis = kSdk + "InitAnalysis(java.lang.String \"acfg\")";
// The two values match the InitADS calls in the tests below. The third argument is the listener
// proxy, which is handed over at initialisation; the game's own listener is set separately.
const std::string kInitAds = kSdk + "InitAds(java.lang.String \"adscfg\", float 2.0, proxy of com.zell.zlpluginsdk.ZLADSListener)";

using PluginWire = PluginFixture;

// One row of the table: what to call and the exact lines that must arrive, in order. The action
// runs inside the test, so it can hold expectations of its own on returned values.
struct WireCase {
    const char* name;
    std::function<void()> act;
    Lines arrived;
};

AnalysisParameters Params(std::initializer_list<AnalysisParameters::value_type> entries) { return AnalysisParameters(entries); }

TEST_P(PluginWire, CallsArriveWithTheirArgumentTypes) {
    // The analytics plug-in is null until its service is started, so this starts it and then
    // fetches the plug-in. Each call sends an InitAnalysis line, which is why the expected lists
    // of the analytics cases begin with kInitAnalysis.
    auto analytics = [] {
        ZLPluginSDKMgr::InitAnalysis("acfg");
        return ZLPluginSDKMgr::ZLAnalysisPlugin();
    };
    WireCase cases[] = {
        {"an event without parameters sends null",
         [&] { analytics()->CustomEvent("解锁关卡 12", nullptr); },
         {kInitAnalysis, kAnalytics + "CustomEvent(java.lang.String \"解锁关卡 12\", null)"}},
        {"an empty map sends null",
         [&] {
             // An empty map must arrive exactly like a null pointer, so the receiver never has to
             // deal with an empty HashMap.
             AnalysisParameters none;
             analytics()->CustomEvent("e", &none);
         },
         {kInitAnalysis, kAnalytics + "CustomEvent(java.lang.String \"e\", null)"}},
        {"the integer 3 becomes a one-entry HashMap holding the Double 3.0",
         [&] {
             auto p = Params({{"level", 3.0}});
             analytics()->CustomEvent("e", &p);
         },
         {kInitAnalysis, kAnalytics + "CustomEvent(java.lang.String \"e\", java.util.HashMap{java.lang.String \"level\"=java.lang.Double 3.0})"}},
        {"a text stays a String, a fraction a Double",
         [&] {
             auto p = Params({{"from", std::string("home")}, {"share", 0.25}});
             analytics()->CustomEvent("e", &p);
         },
         {kInitAnalysis, kAnalytics + "CustomEvent(java.lang.String \"e\", java.util.HashMap{java.lang.String \"from\"=java.lang.String \"home\", "
                                      "java.lang.String \"share\"=java.lang.Double 0.25})"}},
        {"missions pass their strings straight on",
         [&] {
             // The plug-in is fetched once and kept. Calling analytics() for each of the three
             // missions would put three InitAnalysis lines on the wire instead of one.
             auto* a = analytics();
             a->onBegin("m1");
             a->onCompleted("m1");
             a->onFaild("m2", "timeout");
         },
         {kInitAnalysis, kAnalytics + "onBegin(java.lang.String \"m1\")", kAnalytics + "onCompleted(java.lang.String \"m1\")",
          kAnalytics + "onFaild(java.lang.String \"m2\", java.lang.String \"timeout\")"}},
        {"other SDKs",
         [] {
             ZLPluginSDKMgr::InitOtherSDK("ocfg");
             ZLPluginSDKMgr::ZLOtherSDKPlugin()->CustomMethod("sdk", "start");
         },
         {kSdk + "InitOtherSDK(java.lang.String \"ocfg\")",
          "com.zell.zlpluginsdk.ZLOtherSDKWrapper.CustomMethod(java.lang.String \"sdk\", java.lang.String \"start\")"}},
        {"every ad operation, ids first, then the integers",
         [] {
             ZLPluginSDKMgr::InitADS("adscfg", 2.0f);
             ZLADSPlugin* ads = ZLPluginSDKMgr::ZLADSPlugin();
             ads->Create("banner");
             ads->CreateCustom("rect", 10, 20, 300, 250);
             ads->ShowAds("banner");
             ads->HideAds("banner");
             EXPECT_FALSE(ads->AdsIsReady("rewardedvideo"));
             ads->ForceUpdatePosition("banner", 100, 1719);
             ads->Destory("rect");
             EXPECT_TRUE(ads->IsPermission("interstitial"));
         },
         {kInitAds, kAds + "Create(java.lang.String \"banner\")",
          kAds + "CreateCustom(java.lang.String \"rect\", int 10, int 20, int 300, int 250)", kAds + "ShowAds(java.lang.String \"banner\")",
          kAds + "HideAds(java.lang.String \"banner\")", kAds + "AdsIsReady(java.lang.String \"rewardedvideo\")",
          kAds + "ForceUpdatePosition(java.lang.String \"banner\", int 100, int 1719)", kAds + "Destory(java.lang.String \"rect\")",
          kAds + "IsPermission(java.lang.String \"interstitial\")"}},
        {"the exit flow and the channel name are static calls",
         [] {
             // Both calls go to the SDK class itself and not to one of its wrappers, and no Init
             // call comes first, so the list holds just these two lines.
             ZLPluginSDKMgr::ExiteGame();
             EXPECT_EQ(ZLPluginSDKMgr::ChannelName(), "") << "both stand-ins report no channel";
         },
         {kSdk + "ExiteGame()", kSdk + "GetChannelName()"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        // Fetching the lines also uses them up, so each case is compared with its own calls
        // although they all share one fixture. A case that sends a line it does not list fails by
        // itself and does not disturb the next.
        EXPECT_EQ(Received(), c.arrived);
    }
}

TEST_P(PluginWire, TheAnalyticsAdapterReachesThePlugin) {
    ZLPluginSDKMgr::InitAnalysis("acfg");
    EXAnalysis::Init(std::make_unique<EXAnalysisAdpater>());
    EXAnalysis::CustomEvent("解锁关卡 2");
    EXAnalysis::onFaild("m", "cause");
    // Removes the adapter, so the event after it must not reach the wire: the expected list has
    // the event for level 2 and none for level 3. The adapter is held statically, so this also
    // keeps it from staying on after the test.
    EXAnalysis::Init(nullptr);
    EXAnalysis::CustomEvent("解锁关卡 3");
    EXPECT_EQ(Received(), (Lines{kInitAnalysis, kAnalytics + "CustomEvent(java.lang.String \"解锁关卡 2\", null)",
                                 kAnalytics + "onFaild(java.lang.String \"m\", java.lang.String \"cause\")"}));
}

TEST_P(PluginWire, BeforeTheirServiceStartsThePluginsAreAbsentAndQueriesAskNothing) {
    EXPECT_EQ(ZLPluginSDKMgr::ZLADSPlugin(), nullptr);
    EXPECT_EQ(ZLPluginSDKMgr::ZLAnalysisPlugin(), nullptr);
    // The braces matter: with round brackets this line would declare a function instead of an
    // object. The wrapper is built around an empty Java object, for which a query must answer
    // false and a command must do nothing, with no line sent in either case.
    ZLADSPluginAndroid withoutWrapper{bridge::AndroidJavaObject()};
    EXPECT_FALSE(withoutWrapper.AdsIsReady("rewardedvideo"));
    EXPECT_FALSE(withoutWrapper.IsPermission("rewardedvideo"));
    withoutWrapper.LoadAds("banner");
    ZLAnalysisPluginAndroid analyticsWithoutWrapper{bridge::AndroidJavaObject()};
    analyticsWithoutWrapper.CustomEvent("e", nullptr);
    EXPECT_TRUE(Received().empty());
}

// Stands for the ad manager: moves every callback to the main thread through the main-thread
// queue, and notes where the proxy called it.
class QueuedListener : public IZLADSListener {
public:
    // Takes the constructing thread as the main one, so it must be created on the thread that runs
    // the frames. It keeps a reference to the engine, which has to outlive it.
    explicit QueuedListener(engine::Engine& e) : engine_(e), main_(std::this_thread::get_id()) {}
    void onAdLoaded(const std::string& id) override { Queue("onAdLoaded " + id); }
    void onAdFailedToLoad(const std::string& id, const std::string& reason) override { Queue("onAdFailedToLoad " + id + ": " + reason); }
    void onAdStarted(const std::string& id) override { Queue("onAdStarted " + id); }
    void onAdOpened(const std::string& id) override { Queue("onAdOpened " + id); }
    void onAdClosed(const std::string& id) override { Queue("onAdClosed " + id); }
    void onAdLeftApplication(const std::string& id) override { Queue("onAdLeftApplication " + id); }
    void onAdRewarded(const std::string& id, const std::string& type, float amount) override {
        // std::to_string writes six decimals for a float, so an amount of 1.5 appears as
        // "1.500000" in the expected list.
        Queue("onAdRewarded " + id + " " + type + " " + std::to_string(amount));
    }
    void onAdCompleted(const std::string& id) override { Queue("onAdCompleted " + id); }

    // Needs no lock, because it is written by the queued functions and read by the test, both on
    // the main thread. The counters are atomic because calledOffMain is raised on the plug-in's
    // threads.
    std::vector<std::string> delivered;  // main thread only
    std::atomic<int> calledOffMain{0};
    std::atomic<int> deliveredOffMain{0};

private:
    // Runs on whichever thread the proxy calls from, so it does no more than count and enqueue.
    // The text is moved into the queued function, which thus owns it until a later frame, after
    // the callback's arguments are gone. The function also holds a pointer to the listener, so the
    // listener must live until the queue has run.
    void Queue(std::string what) {
        if (std::this_thread::get_id() != main_) ++calledOffMain;
        engine_.mainThreadQueue().Enqueue([this, what = std::move(what)] {
            if (std::this_thread::get_id() != main_) ++deliveredOffMain;
            delivered.push_back(what);
        });
    }
    engine::Engine& engine_;
    std::thread::id main_;
};

TEST_P(PluginWire, CallbacksFromAPluginThreadReachTheListenerOnlyThroughTheMainThreadQueue) {
    QueuedListener listener(engine);
    ZLPluginSDKMgr::InitADS("adscfg", 2.0f);
    ZLPluginSDKMgr::SetADSListener(&listener);
    bridgetest::FireAllListenerCallbacks(GetParam());
    Settle();  // the callbacks' thread ends before the load's own thread starts, so their order is known
    ZLPluginSDKMgr::ZLADSPlugin()->LoadAds("banner");
    Settle();
    // Eight callbacks from FireAllListenerCallbacks, one of each kind, and one more from LoadAds,
    // which reports a failed load.
    EXPECT_EQ(listener.calledOffMain.load(), 9) << "the proxy forwards on the plug-in's thread";
    EXPECT_TRUE(listener.delivered.empty()) << "nothing reaches the game before a frame runs the queue";
    Tick();
    // The order is that of enqueueing: the eight fired callbacks, then the failed load of the
    // banner. It is fixed because the first Settle lets one thread finish before the next begins.
    EXPECT_EQ(listener.delivered, (Lines{"onAdLoaded banner", "onAdFailedToLoad rect: no fill", "onAdStarted rewardedvideo",
                                         "onAdOpened interstitial", "onAdClosed interstitial", "onAdLeftApplication banner",
                                         "onAdRewarded rewardedvideo complete 1.500000", "onAdCompleted rewardedvideo",
                                         "onAdFailedToLoad banner: no ad network in the desktop build"}));
    EXPECT_EQ(listener.deliveredOffMain.load(), 0);
}

TEST_P(PluginWire, ACallbackWithoutAListenerIsDropped) {
    ZLPluginSDKMgr::InitADS("adscfg", 2.0f);
    // The proxy was registered by InitADS and still receives the callbacks; with the listener null
    // it has nobody to pass them to and must not fail on that.
    ZLPluginSDKMgr::SetADSListener(nullptr);
    bridgetest::FireAllListenerCallbacks(GetParam());
    // Waits for the thread that fires the callbacks, so that they have all been made before the
    // checks.
    Settle();
    Tick();
    EXPECT_TRUE(engine.mainThreadQueue().Empty());
}

// Runs each test above once for each backend against the same expected lines, so the backends are
// held to one wire format.
INSTANTIATE_TEST_SUITE_P(Backends, PluginWire, ::testing::ValuesIn(bridgetest::AllBackends()), plugintest::BackendParamName);

}  // namespace
