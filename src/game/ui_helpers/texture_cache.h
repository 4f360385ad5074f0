// The sprite cache: loads a sprite sheet from the resources once and hands out its sprites by
// name. One component in the game (on "UICanvas").
//
//     auto sprite = PTextureMgr::Instance()->LoadAtlasSprite("Sprites/Levels", "3");
//
// Instance() answers null (with an error) before the cache component has been created.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Asset;
class GameObject;
class Sprite;
}  // namespace engine

class PTextureMgr : public engine::MonoBehaviour {
public:
    static PTextureMgr* Instance();

    // The sprite of that name in the sheet, or null (with a warning).
    std::shared_ptr<engine::Sprite> LoadAtlasSprite(const std::string& spriteAtlasPath, const std::string& spriteName);
    // Forgets a cached sheet.
    void DeleteAtlas(const std::string& spriteAtlasPath);

    // How many times a sheet was read from the resources (once per path until DeleteAtlas).
    int SheetLoads() const { return sheetLoads_; }

protected:
    void OnAttached() override;

private:
    static inline engine::Ref<engine::GameObject> m_pMainObject;
    static inline engine::Ref<PTextureMgr> _Instance;
    std::map<std::string, std::vector<std::shared_ptr<engine::Asset>>> m_pAtlasDic;
    int sheetLoads_ = 0;
};
