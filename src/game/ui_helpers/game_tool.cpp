/*
 * Static UI helpers for making scene objects, fading images and finding registered types, plus
 * toasts through the Java bridge. Failures are logged and not thrown on: a failed load answers
 * null, and a failed toast just does not appear.
 */
#include "game/ui_helpers/game_tool.h"

#include "android/java_bridge.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"


engine::GameObject* GameTool::InstantiateGO(const std::string& path) {
    try {
        if (auto prefab = engine::Engine::Current().resources().LoadPrefab(path)) return engine::Instantiate(*prefab);
    } catch (const engine::SceneLoadError& e) {
        engine::Debug::LogError("无法加载资源，路径为: " + path + " (" + e.what() + ")");
        return nullptr;
    }
    engine::Debug::LogError("无法加载资源，路径为: " + path);
    return nullptr;
}

void GameTool::FadeImgIncludeChilds(engine::Image* img, bool showColor, bool showRaycast) {
    if (!img) return;
    for (engine::Image* image : img->GetComponentsInChildren<engine::Image>()) {
        // Colour and clicks are set apart: showColor false with showRaycast true leaves an
        // invisible area that still takes clicks.
        image->set_color(showColor ? engine::Color::white() : engine::Color::clear());
        image->set_raycastTarget(showRaycast);
    }
}

void GameTool::FadeImg(engine::Image* m, bool show) {
    if (!m) return;
    m->set_color(show ? engine::Color::white() : engine::Color::clear());
    m->set_raycastTarget(show);
}

const engine::TypeInfo* GameTool::GetTypeByName(const std::string& name) {
    return engine::TypeRegistry::Current().Find(name);
}

void GameTool::ShowToast(const std::string& context) {
    try {
        bridge::AndroidJavaObject activity = bridge::CurrentActivity();
        if (!activity) throw bridge::JavaException("there is no current activity");
        bridge::AndroidJavaClass toast("android.widget.Toast");
        auto appContext = activity.Call<bridge::AndroidJavaObject>("getApplicationContext");
        // Android toasts are shown from a thread with a looper, so the work is posted to the UI
        // thread. The runnable may run after this method has returned, so it captures copies and
        // not references.
        activity.Call("runOnUiThread", bridge::MakeRunnable([toast, appContext, context] {
            // The outer catch cannot see an exception thrown once the runnable runs later on the
            // UI thread, so the runnable needs its own.
            try {
                int length = toast.GetStatic<int>("LENGTH_LONG");
                toast.CallStatic<bridge::AndroidJavaObject>("makeText", appContext, context, length).Call("show");
            } catch (const std::exception& e) {
                engine::Debug::LogError("android", std::string("toast not shown: ") + e.what());
            }
        }));
    } catch (const std::exception& e) {
        engine::Debug::LogError("android", std::string("toast not shown: ") + e.what());
    }
}
