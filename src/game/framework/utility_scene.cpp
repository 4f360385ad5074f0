// The toolbox functions that reach scenes, input, the screen and the system.
#include <SDL.h>

#include <memory>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/resource_file.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sdl/image/image_library.h"
#include "engine/ui/event_system.h"
#include "game/framework/utility.h"

namespace Zell {

bool ZLUtility::IsChinese() {
    auto l = engine::Application::systemLanguage();
    return l == engine::SystemLanguage::Chinese || l == engine::SystemLanguage::ChineseSimplified;
}

engine::GameObject* ZLUtility::GetTopObject(const std::string& name) {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    // The first match in root order wins; roots that are no longer alive are passed over.
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (root->IsAlive() && root->name() == name) return root;
    return nullptr;
}

int ZLUtility::InputDown() {
    if (engine::Input::touchCount() > 0) {
        // Only touch 0 is examined, so a second finger landing while the first is held still gives
        // -1.
        engine::Touch t = engine::Input::GetTouch(0);
        if (t.phase == engine::TouchPhase::Began) return t.fingerId;
    }
    return -1;
}

bool ZLUtility::IsPointerOverUI(int fingerId) { return engine::EventSystem::current().IsPointerOverGameObject(fingerId); }

bool ZLUtility::IsWifi() {
    return engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool ZLUtility::SaveJPG(const std::string& path, const engine::Texture& texture) {
    // The deleter frees the surface on each return path, including a failed write.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(nullptr, SDL_FreeSurface);
    const engine::sdl::ImageLibrary* images = engine::sdl::ImageLibrary::Get();
    try {
        // The stream's ownership passes to Load_RW, which the argument 1 tells to close it;
        // release() keeps it from being closed twice.
        if (images) picture.reset(images->Load_RW(engine::OpenResourceFile(texture.path).release(), 1));
    } catch (const engine::ResourceFileError& e) {
        // Storing the message as SDL's error lets the one report below serve a failed open as well
        // as a failed decode. The "%s" keeps percent signs in the message from being read as
        // formats.
        SDL_SetError("%s", e.what());
    }
    // A missing image library also ends here, because picture then stays null; images can
    // therefore be used without a check further down.
    if (!picture) {
        engine::Debug::LogError("SaveJPG: cannot read the texture " + texture.path + ": " + SDL_GetError());
        return false;
    }
    if (images->SaveJPG(picture.get(), path.c_str(), 100) != 0) {
        engine::Debug::LogError("SaveJPG: cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void ZLUtility::DestroyChildren(engine::Transform& tf) {
    // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
    // list at once.
    for (int i = tf.childCount() - 1; i >= 0; --i) engine::Destroy(tf.GetChild(i)->gameObject());
}

void ZLUtility::ResetLocalTransform(engine::Transform& t) {
    t.set_localPosition({0, 0, 0});
    t.SetLocalRotationZ(0);
    t.set_localScale({1, 1, 1});
}

}  // namespace Zell
