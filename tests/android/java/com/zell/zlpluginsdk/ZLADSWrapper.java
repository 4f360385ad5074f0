package com.zell.zlpluginsdk;

import com.lockedrooms.standin.Wire;

/** Has no ad network: every load fails, from a plug-in thread. */
public final class ZLADSWrapper {
    private static final String ME = "com.zell.zlpluginsdk.ZLADSWrapper";
    private final ZLADSListener listener;

    ZLADSWrapper(ZLADSListener listener) { this.listener = listener; }

    public void Create(String name) { Wire.record(ME, "Create", Wire.o(name)); }

    public void CreateCustom(String name, int x, int y, int width, int height) {
        Wire.record(ME, "CreateCustom", Wire.o(name), Wire.i(x), Wire.i(y), Wire.i(width), Wire.i(height));
    }

    public void LoadAds(String name) {
        Wire.record(ME, "LoadAds", Wire.o(name));
        Wire.onPluginThread(() -> listener.onAdFailedToLoad(name, "no ad network in the desktop build"));
    }

    public void ShowAds(String name) { Wire.record(ME, "ShowAds", Wire.o(name)); }
    public void HideAds(String name) { Wire.record(ME, "HideAds", Wire.o(name)); }

    public boolean AdsIsReady(String name) {
        Wire.record(ME, "AdsIsReady", Wire.o(name));
        return false;
    }

    public void ForceUpdatePosition(String name, int x, int y) {
        Wire.record(ME, "ForceUpdatePosition", Wire.o(name), Wire.i(x), Wire.i(y));
    }

    public void Destory(String name) { Wire.record(ME, "Destory", Wire.o(name)); }

    public boolean IsPermission(String name) {
        Wire.record(ME, "IsPermission", Wire.o(name));
        return true;
    }
}
