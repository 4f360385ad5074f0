// A plug-in SDK system whose ad plug-in answers as each test sets it and notes every call
// ("LoadAds banner"), with the event bus and the scheduler of a fresh process.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/ads/ads_manager.h"
#include "game/ads/ads_utils.h"
#include "game/ads/ex_ads_manager.h"
#include "game/framework/event_bus.h"
#include "game/framework/scheduler.h"
#include "game/plugin/plugin_sdk_mgr.h"

namespace adstest {

using Calls = std::vector<std::string>;

class FakeAdPlugin : public ZLADSPlugin {
public:
    Calls calls;
    std::map<std::string, bool> ready, permission;

    void Create(const std::string& n) override { calls.push_back("Create " + n); }
    void CreateCustom(const std::string& n, int, int, int, int) override { calls.push_back("CreateCustom " + n); }
    void LoadAds(const std::string& n) override { calls.push_back("LoadAds " + n); }
    void ShowAds(const std::string& n) override { calls.push_back("ShowAds " + n); }
    void HideAds(const std::string& n) override { calls.push_back("HideAds " + n); }
    bool AdsIsReady(const std::string& n) override {
        calls.push_back("AdsIsReady " + n);
        return ready[n];
    }
    void ForceUpdatePosition(const std::string& n, int x, int y) override {
        calls.push_back("ForceUpdatePosition " + n + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void Destory(const std::string& n) override { calls.push_back("Destory " + n); }
    bool IsPermission(const std::string& n) override {
        calls.push_back("IsPermission " + n);
        return permission.count(n) ? permission[n] : true;
    }
};

// The ad plug-in exists once the ad side has been initialised, as on the bridge.
class FakeSystem : public ZLSystem {
public:
    explicit FakeSystem(FakeAdPlugin& plugin) : plugin_(plugin) {}
    void InitADS(const std::string& cfg, float scale) override {
        plugin_.calls.push_back("InitADS " + cfg + " " + std::to_string(scale));
        initialised_ = true;
    }
    void InitAnalysis(const std::string&) override {}
    void InitOtherSDK(const std::string&) override {}
    std::string ChannelName() override { return {}; }
    ::ZLADSPlugin* ZLADSPlugin() override { return initialised_ ? &plugin_ : nullptr; }
    ::ZLAnalysisPlugin* ZLAnalysisPlugin() override { return nullptr; }
    ::ZLOtherSDKPlugin* ZLOtherSDKPlugin() override { return nullptr; }

private:
    FakeAdPlugin& plugin_;
    bool initialised_ = false;
};

// Resets every process-wide piece of the ads before and after each test.
inline void ResetAds() {
    ZLAdsManager::Reset();
    EXADSManager::Reset();
    AdsUtils::SP().Reset();
    ZLPluginSDKMgr::SetADSListener(nullptr);
    ZLPluginSDKMgr::Reset();
    Zell::ZLSchedule::SetSP(nullptr);
    Zell::ZLEventManager::SetSP(nullptr);
}

class AdsFixture : public ::testing::Test {
protected:
    engine::Engine engine;
    FakeAdPlugin plugin;

    AdsFixture() {
        ResetAds();
        Zell::ZLEventManager::SetSP(std::make_unique<Zell::ZLEventManager>());
        Zell::ZLSchedule::SetSP(std::make_unique<Zell::ZLSchedule>());
        ZLPluginSDKMgr::Init(std::make_unique<FakeSystem>(plugin));
    }
    ~AdsFixture() override { ResetAds(); }

    // Runs the scheduler for `seconds` in half-second steps (exact in binary).
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 2 + 0.5f); ++i) Zell::ZLSchedule::SP()->Update(0.5f);
    }
    Calls Take() { return std::exchange(plugin.calls, {}); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(plugin.calls.begin(), plugin.calls.end(), call));
    }
};

// Records what the bus carried under one tag.
struct EventRecorder {
    std::vector<bool> values;
    void On(const std::string&, const Zell::ZLEventArgs& args) { values.push_back(std::any_cast<bool>(args.at(0))); }
    void Listen(const std::string& tag) { Zell::ZLEventManager::SP()->AddEvent(tag, {this, &EventRecorder::On}, this); }
};

}  // namespace adstest
