// The UI toolbox: instantiate an object template by resource path, show a toast, show or hide UI
// images, find a registered type by name.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Image;
struct TypeInfo;
}  // namespace engine

class GameTool {
public:
    // A new scene object made from the template at the resource path (a root of the active
    // scene), or null with the error "无法加载资源，路径为: " + path.
    static engine::GameObject* InstantiateGO(const std::string& path);
    // Shows the text as a long Android toast, through the Android bridge.
    static void ShowToast(const std::string& context);
    // Every active image in the subtree of `img`, itself included: opaque white or transparent
    // black, receiving clicks exactly when `showRaycast`.
    static void FadeImgIncludeChilds(engine::Image* img, bool showColor, bool showRaycast);
    // Opaque white and clickable, or transparent and click-through.
    static void FadeImg(engine::Image* m, bool show);
    // The registered type whose name is exactly `name`, or null.
    static const engine::TypeInfo* GetTypeByName(const std::string& name);
};
