/*
 * Chooses a store channel's table, loads it and applies single entries of it to scene objects.
 * Init has to fill the table before Awake can find an entry in it. Awake then works by the entry's
 * Type: it either adds a component by name or puts a template in the object's place. Load failures
 * are logged and the game goes on.
 */
#include "game/plugin/channel_manager.h"

#include <map>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "game/plugin/channel_info.h"
#include "game/plugin/channel_link.h"
#include "game/ui_helpers/game_tool.h"

namespace ZLChannel {

std::string ChannelManager::ChannelCfgPath(const std::string& channelName) {
    static const std::map<std::string, std::string> tables = {
        {"appstore", "Configs/ChannelAppStoreCfg"}, {"googleplay", "Configs/ChannelGooglePlayCfg"},
        {"taptap", "Configs/ChannelTapTapCfg"},     {"oppo", "Configs/ChannelOppoCfg"},
        {"meizu", "Configs/ChannelOppoCfg"},        {"vivo", "Configs/ChannelVivoCfg"},
        {"m4399", "Configs/ChannelM4399Cfg"},       {"m233", "Configs/ChannelM233Cfg"},
        {"review", "Configs/ChannelReviewNoAdsCfg"},
    };
    auto it = tables.find(channelName);
    return it == tables.end() ? "Configs/ChannelDefualtCfg" : it->second;
}

void ChannelManager::Init(const std::string& channelCfgPath) {
    auto asset = engine::Engine::Current().resources().LoadText(channelCfgPath);
    std::string text = asset ? asset->text() : std::string();
    try {
        // A missing asset is passed on as null, which keeps it distinct from an asset with empty
        // text.
        ChannelInfoVoCfgMgr::SP().Init(asset ? &text : nullptr);
    } catch (const std::exception& e) {
        engine::Debug::LogError("[ERROR] Failed to init TabManager:" + channelCfgPath + ", " + e.what());
    }
}

void ChannelManager::Awake(int id, engine::GameObject* data) {
    const ChannelInfoVo* info = ChannelInfoVoCfgMgr::SP().GetConfig(id);
    if (!info || !data || info->Info.empty()) return;
    if (info->Type == 0) {
        const engine::TypeInfo* type = GameTool::GetTypeByName(info->Info);
        // A type without a factory cannot be created by name, so it is treated like an unknown
        // one.
        if (!type || !type->factory) return;
        engine::Component* added = data->AddComponent(*type);
        // The cast gives null for a component that does not implement IChannelLink; it stays
        // attached but gets no extra values.
        if (auto* link = dynamic_cast<IChannelLink*>(added)) link->ChannelLink(info->Others);
    } else if (info->Type == 1) {
        std::shared_ptr<engine::Prefab> prefab;
        // A failed load can show up as an exception or as a null result. Both return before
        // anything is destroyed, so the original object remains.
        try {
            prefab = engine::Engine::Current().resources().LoadPrefab(info->Info);
        } catch (const engine::SceneLoadError& e) {
            engine::Debug::LogError("无法加载资源，路径为: " + info->Info + " (" + e.what() + ")");
            return;
        }
        if (!prefab) {
            engine::Debug::LogError("无法加载资源，路径为: " + info->Info);
            return;
        }
        // The new object goes under the parent of the old one, so the parent is read before the
        // old object is given up for destruction.
        engine::Instantiate(*prefab, data->transform()->parent(), false);
        engine::Destroy(data);
    }
}

}  // namespace ZLChannel
