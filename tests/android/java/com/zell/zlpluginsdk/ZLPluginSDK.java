package com.zell.zlpluginsdk;

import com.lockedrooms.standin.Wire;

/** Test stand-in of the maker's plug-in SDK: records what arrives. */
public final class ZLPluginSDK {
    private static final String ME = "com.zell.zlpluginsdk.ZLPluginSDK";
    static ZLADSListener listener;

    private ZLPluginSDK() {}

    public static Object InitAds(String adsCfg, float scaleFactor, ZLADSListener l) {
        Wire.record(ME, "InitAds", Wire.o(adsCfg), Wire.f(scaleFactor), Wire.o(l));
        listener = l;
        return new ZLADSWrapper(l);
    }

    public static Object InitAnalysis(String analysisCfg) {
        Wire.record(ME, "InitAnalysis", Wire.o(analysisCfg));
        return new ZLAnalysisWrapper();
    }

    public static Object InitOtherSDK(String otherSDKCfg) {
        Wire.record(ME, "InitOtherSDK", Wire.o(otherSDKCfg));
        return new ZLOtherSDKWrapper();
    }

    public static void ExiteGame() { Wire.record(ME, "ExiteGame"); }

    public static String GetChannelName() {
        Wire.record(ME, "GetChannelName");
        return "";
    }

    /** Test hook: every listener method once, from a plug-in thread. */
    public static void FireAllCallbacks() {
        ZLADSListener l = listener;
        Wire.onPluginThread(() -> {
            l.onAdLoaded("banner");
            l.onAdFailedToLoad("rect", "no fill");
            l.onAdStarted("rewardedvideo");
            l.onAdOpened("interstitial");
            l.onAdClosed("interstitial");
            l.onAdLeftApplication("banner");
            l.onAdRewarded("rewardedvideo", "complete", 1.5f);
            l.onAdCompleted("rewardedvideo");
        });
    }
}
