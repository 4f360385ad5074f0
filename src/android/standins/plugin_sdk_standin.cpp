/*
 * Registers the plug-in SDK's static methods with the in-process backend. The Init methods hand
 * out wrapper objects whose calls go to the shared ad side, to the analytics file or nowhere, and
 * each call is written to the WireLog before its body runs. The ad side answers the game through
 * its listener on the backend's UI thread, while the exit flow is passed to the engine's main
 * thread, where the question is drawn. The method bodies own what they need through captured
 * copies and shared pointers, because they run after RegisterPluginSdk has returned; the backend
 * itself is held weakly.
 */
#include "android/standins/plugin_sdk_standin.h"

#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "android/standins/android_framework.h"
#include "android/standins/exit_question.h"
#include "android/standins/wire_log.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace bridge::standins {
namespace {

constexpr const char* kSdk = "com.zell.zlpluginsdk.ZLPluginSDK";
constexpr const char* kListener = "com.zell.zlpluginsdk.ZLADSListener";

std::string Str(const JavaValue& v) { return TextOf(v); }

// A StandInObject whose every method records its call first.
class RecordingObject : public StandInObject {
public:
    using StandInObject::StandInObject;
    RecordingObject& On(const std::string& name, std::vector<std::string> params, JavaType result, StandInMethod body) {
        // The class name and method name are captured by value, so the stored method does not
        // depend on this object's address or on the caller's strings.
        Method(name, std::move(params), result, [owner = ClassName(), name, body = std::move(body)](const JavaArgs& a) {
            WireLog::Record(owner, name, a);
            return body(a);
        });
        return *this;
    }
};

// Appends one analytics record as a JSON line.
class AnalyticsFile {
public:
    explicit AnalyticsFile(std::string path) : path_(std::move(path)) {}
    // Opens the file anew for each record. Append mode creates a missing file and leaves earlier
    // lines in place. If the open fails, the write does nothing and the check at the end logs a
    // warning, so the game goes on without that event.
    void Append(nlohmann::ordered_json record) {
        if (path_.empty()) return;
        // One AnalyticsFile serves the wrappers of every InitAnalysis call, so the lock keeps
        // records from different threads on separate lines.
        std::lock_guard lock(mutex_);
        std::ofstream out(path_, std::ios::app | std::ios::binary);
        out << record.dump() << "\n";
        if (!out) engine::Debug::LogWarning("android", "analytics event not written to " + path_);
    }

private:
    std::mutex mutex_;
    std::string path_;
};

// The map's entries as JSON: texts stay texts, numbers are numbers.
nlohmann::ordered_json Parameters(const JavaValue& map) {
    // A null map becomes JSON null, while an object that is not a HashMapObject becomes an empty
    // JSON object.
    if (IsNull(map)) return nullptr;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    auto* hashMap = dynamic_cast<HashMapObject*>(std::get<JavaRef>(map).get());
    if (!hashMap) return out;
    for (auto& [k, v] : hashMap->Entries()) {
        std::string key = TextOf(k);
        // Stays null when the entry holds no object; both casts below then give null and the entry
        // falls through to the plain string test.
        JavaObject* value = std::get_if<JavaRef>(&v) ? std::get<JavaRef>(v).get() : nullptr;
        // Among objects, only a DoubleObject goes in as its value and a StringObject as its bare
        // text. What matches no branch is stored as the text DescribeValue gives. A repeated key
        // text overwrites the earlier entry.
        if (auto* d = dynamic_cast<DoubleObject*>(value)) out[key] = d->value();
        else if (auto* t = dynamic_cast<StringObject*>(value)) out[key] = t->text();
        else if (auto* s = std::get_if<std::string>(&v)) out[key] = *s;
        else out[key] = DescribeValue(v);
    }
    return out;
}

}  // namespace

void AdSideStandIn::Init(InProcessBackend& backend, const std::string&, float, JavaRef listener) {
    // Held weakly, so the ad side does not keep the backend alive; Callback checks that it still
    // exists.
    backend_ = backend.weak_from_this();
    listener_ = std::move(listener);
}

void AdSideStandIn::LoadAds(const std::string& name) {
    // Each load is answered with a failure that carries the ad's name and a reason, so the game is
    // not left waiting for a result.
    Callback("onAdFailedToLoad", {name, std::string("no ad network in the desktop build")});
}

void AdSideStandIn::Callback(const std::string& method, JavaArgs args) {
    auto backend = backend_.lock();
    // Without a backend or a listener, as before Init, the callback is dropped silently.
    if (!backend || !listener_) return;
    // The queued action captures this copy instead of the ad side, so it stays valid if the ad
    // side is destroyed or given another listener before it runs.
    JavaRef listener = listener_;
    backend->RunOnUiThread([listener, method, args = std::move(args)] { listener->Call(method, args, JavaType::Void); });
}

void RegisterPluginSdk(InProcessBackend& backend, PluginSdkOptions options) {
    auto file = std::make_shared<AnalyticsFile>(options.analyticsFile);
    auto ads = options.ads;
    // The methods registered in the backend capture this; a shared pointer there would let the
    // backend keep itself alive.
    std::weak_ptr<InProcessBackend> self = backend.weak_from_this();
    // The pointer is always set; what may be empty is the function inside, which is why ExiteGame
    // tests *exitGame.
    auto exitGame = std::make_shared<std::function<void()>>(std::move(options.exitGame));
    auto exitTexts = std::make_shared<std::function<ExitQuestionTexts()>>(std::move(options.exitTexts));
    std::string channel = options.channelName;

    // Does for static methods what RecordingObject::On does for the wrappers' methods. The name is
    // kept as a bare pointer, so it must be a string literal or outlive the registration.
    auto record = [](const char* method, StandInMethod body) {
        return [method, body = std::move(body)](const JavaArgs& a) {
            WireLog::Record(kSdk, method, a);
            return body(a);
        };
    };

    backend.RegisterClass(kSdk)
        .Static("InitAds", {"String", "float", kListener}, JavaType::Object, record("InitAds", [ads, self](const JavaArgs& a) -> JavaValue {
            auto live = self.lock();
            if (!live) throw JavaException("the plug-in's process has ended");
            // A null listener is passed on as an empty JavaRef, which Callback tests for. Another
            // InitAds call initialises the same ad side again, and wrappers handed out earlier
            // keep using it.
            ads->Init(*live, Str(a[0]), std::get<float>(a[1]), IsNull(a[2]) ? nullptr : std::get<JavaRef>(a[2]));
            auto w = std::make_shared<RecordingObject>("com.zell.zlpluginsdk.ZLADSWrapper");
            auto name = [](const JavaArgs& x) { return Str(x[0]); };
            w->On("Create", {"String"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue { ads->Create(name(x)); return nullptr; })
                .On("CreateCustom", {"String", "int", "int", "int", "int"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue {
                    ads->CreateCustom(name(x), std::get<int>(x[1]), std::get<int>(x[2]), std::get<int>(x[3]), std::get<int>(x[4]));
                    return nullptr;
                })
                .On("LoadAds", {"String"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue { ads->LoadAds(name(x)); return nullptr; })
                .On("ShowAds", {"String"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue { ads->ShowAds(name(x)); return nullptr; })
                .On("HideAds", {"String"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue { ads->HideAds(name(x)); return nullptr; })
                .On("AdsIsReady", {"String"}, JavaType::Boolean, [ads, name](const JavaArgs& x) -> JavaValue { return ads->AdsIsReady(name(x)); })
                .On("ForceUpdatePosition", {"String", "int", "int"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue {
                    ads->ForceUpdatePosition(name(x), std::get<int>(x[1]), std::get<int>(x[2]));
                    return nullptr;
                })
                .On("Destory", {"String"}, JavaType::Void, [ads, name](const JavaArgs& x) -> JavaValue { ads->Destory(name(x)); return nullptr; })
                .On("IsPermission", {"String"}, JavaType::Boolean, [ads, name](const JavaArgs& x) -> JavaValue { return ads->IsPermission(name(x)); });
            return JavaRef(w);
        }))
        .Static("InitAnalysis", {"String"}, JavaType::Object, record("InitAnalysis", [file](const JavaArgs&) -> JavaValue {
            auto w = std::make_shared<RecordingObject>("com.zell.zlpluginsdk.ZLAnalysisWrapper");
            w->On("CustomEvent", {"String", "java.util.HashMap"}, JavaType::Void, [file](const JavaArgs& x) -> JavaValue {
                 // The ordered JSON type keeps "event" first. CustomEvent("win") with a map of
                 // "level" to the Double 2.5 appends {"event":"win","parameters":{"level":2.5}}.
                 file->Append({{"event", Str(x[0])}, {"parameters", Parameters(x[1])}});
                 return nullptr;
             })
                .On("onBegin", {"String"}, JavaType::Void, [file](const JavaArgs& x) -> JavaValue {
                    file->Append({{"begin", Str(x[0])}});
                    return nullptr;
                })
                .On("onCompleted", {"String"}, JavaType::Void, [file](const JavaArgs& x) -> JavaValue {
                    file->Append({{"completed", Str(x[0])}});
                    return nullptr;
                })
                .On("onFaild", {"String", "String"}, JavaType::Void, [file](const JavaArgs& x) -> JavaValue {
                    file->Append({{"failed", Str(x[0])}, {"cause", Str(x[1])}});
                    return nullptr;
                });
            return JavaRef(w);
        }))
        .Static("InitOtherSDK", {"String"}, JavaType::Object, record("InitOtherSDK", [](const JavaArgs&) -> JavaValue {
            auto w = std::make_shared<RecordingObject>("com.zell.zlpluginsdk.ZLOtherSDKWrapper");
            // The call is accepted and recorded but has no other effect.
            w->On("CustomMethod", {"String", "String"}, JavaType::Void, [](const JavaArgs&) -> JavaValue { return nullptr; });
            return JavaRef(w);
        }))
        .Static("ExiteGame", {}, JavaType::Void, record("ExiteGame", [exitGame, exitTexts](const JavaArgs&) -> JavaValue {
            // With no exit action or no running engine, the request is recorded and nothing opens.
            if (*exitGame && engine::Engine::HasCurrent())
                engine::Engine::Current().mainThreadQueue().Enqueue([exitGame, exitTexts] {
                    AskToQuit(*exitGame, *exitTexts ? (*exitTexts)() : ExitQuestionTexts{});
                });
            return nullptr;
        }))
        .Static("GetChannelName", {}, JavaType::String, record("GetChannelName", [channel](const JavaArgs&) -> JavaValue {
            return channel;
        }));
}

}  // namespace bridge::standins
