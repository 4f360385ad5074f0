// Scene and prefab files: JSON trees of objects, read through the type registry.
//
//   scene file  {"objects": [OBJECT, ...]}
//   prefab file {"object": OBJECT}
//   OBJECT      {"name": "Door", "id": "door", "active": true,
//                "transform": {"position": [x, y, z], "rotation": z, "scale": [x, y, z]}
//                  or "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                              "anchoredPosition": [x, y], "sizeDelta": [w, h],
//                              "rotation": z, "scale": [x, y]},
//                "components": [{"type": "Image", "id": "doorImage", FIELD: VALUE, ...}],
//                "children": [OBJECT, ...]}
//   instance    {"prefab": "Prefabs/Level", "id": "cell1", "name": ..., "active": ...,
//                "rect"/"transform": ... (replaces the template's),
//                "overrides": {"Number:Text.text": "1", ":Level.Id": 1}}
// Ids are local to their file; an object inside a prefab instance is "instanceId/innerId".
// An override key is "child/path:Type.field" (empty path: the instance's root).
// Every problem is collected with the file and its JSON pointer; a file with any problem fails
// to load as a whole (SceneLoadError lists them all). Objects nest at most kMaxObjectDepth deep.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/load_context.h"

namespace engine {

class Scene;
class GameObject;
class Transform;
class Prefab;

struct SceneLoadError : std::runtime_error {
    explicit SceneLoadError(std::vector<LoadProblem> p);
    std::vector<LoadProblem> problems;
};

class SceneLoader {
public:
    // Objects nested deeper than this (prefab instances included) are refused with a problem.
    static constexpr int kMaxObjectDepth = 128;

    // Reads a JSON file; a file that is not JSON is a SceneLoadError naming the place.
    static nlohmann::json ReadJsonFile(const std::string& file);

    // Builds a scene file's objects as roots of `scene`, without running any lifecycle hook.
    static void BuildScene(const nlohmann::json& data, const std::string& file, Scene& scene);
    // Builds a prefab's object under `parent` (or as a root of `scene`), without hooks.
    static GameObject* BuildPrefab(const Prefab& prefab, Transform* parent, Scene* scene);
    // Loads a scene or prefab file into a scratch scene and answers every problem found.
    static std::vector<LoadProblem> Check(const std::string& file);
};

}  // namespace engine
