// Scenes: the running scene loaded by name from a scene file, and the persistent scene of
// objects kept across loads.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Root objects in order (objects destroyed this frame included until the frame ends).
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneLoader;
    friend struct SceneBuilder;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);
    friend void DestroyImmediate(class Object*);
    std::unique_ptr<GameObject> Detach(GameObject* root);
    void Adopt(std::unique_ptr<GameObject> root, int index = -1);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Loading scenes by name. The scene file "Scenes/<name>.json" under the resources replaces the
// running scene at the start of the next frame, or, loaded in the background, when it is ready.
class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    // The name of the running scene.
    static std::string ActiveSceneName();
};

}  // namespace engine
