/*
 * Keeps loaded sprite sheets in a map from path to assets, so a sheet is read at its first request
 * and afterwards just searched for the sprite's name.
 */
#include "game/ui_helpers/texture_cache.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"

void PTextureMgr::OnAttached() { m_pMainObject = gameObject(); }

PTextureMgr* PTextureMgr::Instance() {
    if (!_Instance && m_pMainObject) _Instance = m_pMainObject->GetComponent<PTextureMgr>();
    if (!_Instance) engine::Debug::LogError("PTextureMgr: there is no sprite cache in the scene");
    return _Instance.Get();
}

std::shared_ptr<engine::Sprite> PTextureMgr::LoadAtlasSprite(const std::string& spriteAtlasPath,
                                                             const std::string& spriteName) {
    auto it = m_pAtlasDic.find(spriteAtlasPath);
    if (it == m_pAtlasDic.end()) {
        // An empty result is stored as well: a path that gave nothing is not read again until
        // DeleteAtlas drops it, and each request for it ends in the warning below.
        it = m_pAtlasDic.emplace(spriteAtlasPath, engine::Engine::Current().resources().LoadAll(spriteAtlasPath)).first;
        ++sheetLoads_;
    }
    for (const auto& asset : it->second)
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(asset); sprite && sprite->name == spriteName)
            return sprite;
    engine::Debug::LogWarning("图片名:" + spriteName + ";在图集中找不到");
    return nullptr;
}

void PTextureMgr::DeleteAtlas(const std::string& spriteAtlasPath) { m_pAtlasDic.erase(spriteAtlasPath); }
