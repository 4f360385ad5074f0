/*
 * Passes the entry number and the target object to the channel manager when the component starts.
 */
#include "game/plugin/channel_link.h"

#include "engine/game_object.h"
#include "game/plugin/channel_manager.h"

namespace ZLChannel {

void ChannelLink::Start() {
    engine::GameObject* target = Go.Get();
    ChannelManager::SP().Awake(ID, target ? target : gameObject());
}

}  // namespace ZLChannel
