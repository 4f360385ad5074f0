// Store channels: one build, several stores. A scene object marked with a ChannelLink gets the
// entry of the current channel's table applied when it starts: a component attached (handed the
// entry's extra strings) or the object replaced by a template.
#pragma once

#include <string>

#include "game/framework/singletons.h"

namespace engine {
class GameObject;
}

namespace ZLChannel {

class ChannelManager : public Zell::ZLSingleton<ChannelManager> {
public:
    // The table asset of a channel name ("meizu" shares the oppo table; any other name, and
    // none, the default table). Names match exactly.
    static std::string ChannelCfgPath(const std::string& channelName);

    // Loads the table at the resource path (once per process).
    void Init(const std::string& channelCfgPath);
    // Applies entry `id` to `data`: nothing for an unknown entry, an empty Info, an unknown
    // component name or an unknown Type; a missing template logs an error and `data` stays.
    void Awake(int id, engine::GameObject* data);

private:
    friend class Zell::ZLSingleton<ChannelManager>;
    ChannelManager() = default;
};

}  // namespace ZLChannel
