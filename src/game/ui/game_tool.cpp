/*
 * Small static helpers for UI code: making scene objects from a resource path, showing toasts,
 * fading images and finding registered types. They keep no state; the toast text goes to
 * toast::Show, which picks the way to show it.
 */
#include "game/ui/game_tool.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "game/ui/toast.h"

void GameTool::ShowToast(const std::string& context) { toast::Show(context); }

// A template that is not found and a SceneLoadError both end in a logged error and null, so
// callers need only test the result.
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
        // The whole colour is replaced, so a tint set earlier is lost.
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
