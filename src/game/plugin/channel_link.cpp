#include "game/plugin/channel_link.h"

#include "engine/game_object.h"
#include "engine/type_registry.h"
#include "game/plugin/channel_manager.h"

namespace ZLChannel {

void ChannelLink::Start() {
    engine::GameObject* target = Go.Get();
    ChannelManager::SP().Awake(ID, target ? target : gameObject());
}

}  // namespace ZLChannel

void RegisterPluginTypes(engine::TypeRegistry& registry) {
    registry.Register<ZLChannel::ChannelLink, engine::MonoBehaviour>("ChannelLink")
        .Field("ID", &ZLChannel::ChannelLink::ID, "Entry of the channel table")
        .Field("Go", &ZLChannel::ChannelLink::Go, "Object to act on (empty: this one)");
}
