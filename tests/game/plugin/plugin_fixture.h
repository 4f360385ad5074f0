// A headless engine with the game's types and one bridge backend (the test parameter), the
// plug-in SDK's Android system installed fresh.
#pragma once

#include <gtest/gtest.h>

#include "android/java_bridge.h"
#include "backends.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "game/register_game_types.h"
#include "game/plugin/plugin_sdk_android.h"
#include "game/plugin/plugin_sdk_mgr.h"

namespace plugintest {

// GoogleTest runs the constructor, SetUp, the test and TearDown in that order for each test and
// each backend. The types and resources are therefore in place before the bridge is set up, and
// the static SDK state is cleared before the engine is destroyed.
class PluginFixture : public ::testing::TestWithParam<bridgetest::BackendCase> {
protected:
    engine::Engine engine;

    // `extraRoot`: resources searched before the game's own.
    explicit PluginFixture(const std::string& extraRoot = {}) {
        RegisterGameTypes(engine.registry());
        if (!extraRoot.empty()) engine.resources().AddRoot(extraRoot);
        engine.resources().AddRoot(std::string(LR_ASSETS_DIR) + "/Resources");
    }
    void SetUp() override {
        // The backend goes in first, since the Android system created below sends its calls
        // through it.
        bridgetest::InstallBackend(GetParam());
        ZLPluginSDKAndroid::Reset();
        ZLPluginSDKMgr::Init(std::make_unique<ZLPluginSDKAndroid>());
    }
    void TearDown() override {
        // Taken apart in the reverse order: the listener, then the system, and the backend last.
        // The listener often belongs to the test and is gone with it.
        ZLPluginSDKMgr::SetADSListener(nullptr);
        ZLPluginSDKMgr::Reset();
        ZLPluginSDKAndroid::Reset();
        bridge::JavaBackend::Install(nullptr);
    }

    std::vector<std::string> Received() { return bridgetest::Received(GetParam()); }
    void Settle() { bridgetest::Settle(GetParam()); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Tick(1.0f / 60.0f);
    }
    void ClickAt(engine::Vector2 p) {
        engine.QueueInput({engine::InputEvent::Type::MouseDown, p});
        Tick();
        engine.QueueInput({engine::InputEvent::Type::MouseUp, p});
        Tick();
    }
};

// Supplies the readable suffix of a test's name. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
inline std::string BackendParamName(const ::testing::TestParamInfo<bridgetest::BackendCase>& p) {
    return bridgetest::BackendName(p.param);
}

}  // namespace plugintest
