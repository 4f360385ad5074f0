/*
 * Links a button's click to a stored address, which may be supplied before or after Start because
 * it is read only at the click.
 */
#include "game/plugin/rate_open_url.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/log.h"

void RateOpenUrlScript::ChannelLink(const std::map<std::string, std::string>& obj) {
    // Without "Key1" the address already held stays.
    if (auto it = obj.find("Key1"); it != obj.end()) m_URL = it->second;
}

void RateOpenUrlScript::Start() {
    m_Btn = GetComponent<engine::Button>();
    engine::Button* button = m_Btn.Get();
    if (!button) {
        engine::Debug::LogError("RateOpenUrlScript on " + gameObject()->name() + ": there is no button to link");
        return;
    }
    // The listener holds a Ref and tests it at the click, because the button may outlive the
    // script.
    engine::Ref<RateOpenUrlScript> self(this);
    button->onClick.AddListener([self] {
        if (RateOpenUrlScript* s = self.Get()) s->OpenUrl();
    });
}

void RateOpenUrlScript::OpenUrl() {
    if (!m_URL.empty()) engine::Application::OpenURL(m_URL);
}
