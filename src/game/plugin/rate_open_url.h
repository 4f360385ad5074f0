// Turns a button into a link to the store page where the player rates the game. The channel
// table attaches it and hands it the current channel's address (key "Key1").
#pragma once

#include <map>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "game/plugin/channel_link.h"

class RateOpenUrlScript : public engine::MonoBehaviour, public ZLChannel::IChannelLink {
public:
    void ChannelLink(const std::map<std::string, std::string>& obj) override;
    // Opens the address (nothing without one).
    void OpenUrl();

    engine::Ref<engine::Button> m_Btn;
    std::string m_URL;

protected:
    void Start() override;
};
