/*
 * Keeps a scene's root objects in an ordered, owning list, moves them in and out with Detach and
 * Adopt, and passes scene loads by name to the current engine.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// Ownership goes to the caller: dropping the result deletes the object. Null when the object is
// not a root of this scene.
std::unique_ptr<GameObject> Scene::Detach(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

// The object becomes a root at the index; one outside the list, such as the default -1, appends.
void Scene::Adopt(std::unique_ptr<GameObject> root, int index) {
    root->scene_ = this;
    root->parent_ = nullptr;
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(std::move(root));
    else roots_.insert(roots_.begin() + index, std::move(root));
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().RequestSceneLoad(name, false); }
void SceneManager::LoadSceneAsync(const std::string& name) { Engine::Current().RequestSceneLoad(name, true); }
Scene* SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
std::string SceneManager::ActiveSceneName() {
    Scene* s = Engine::Current().activeScene();
    return s ? s->name() : std::string();
}

}  // namespace engine
