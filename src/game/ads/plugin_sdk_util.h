// The SDK start-up: installs the Android system object, hands the deciphered other-SDK and
// analytics configurations to the plug-in at once, and initialises the advertisements 0.1 s of
// game time later, once the screen adaptation has settled the UI scale.
//
// The three configurations are built-in assets "ZLOtherSDKCfg", "ZLAnalyticsCfg" and "ZLADSCfg",
// enciphered (ZLEncrypt) with the SDK key when the game is built. A missing asset switches its
// service off silently; one that does not decipher under the key is reported and switches its
// service off too. The texts are passed on unread: their format is the plug-in's.
#pragma once

#include <optional>
#include <string>

#include "engine/coroutine.h"
#include "game/framework/cipher.h"

class EXPluginSDKUtil {
public:
    static void Init(const std::string& key);
    // The waiting routine of the ads' start, started by the SDK host right after Init.
    static engine::Coroutine delayInitADS();

private:
    static void _initOtherSDKCfg();
    static void _initAnalytics();
    // The deciphered text of the asset; nothing when it is missing or does not decipher.
    static std::optional<std::string> ReadConfig(const char* name);

    static inline Zell::ZLEncrypt::Bytes m_Key;
};
