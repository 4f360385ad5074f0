package com.zell.zlpluginsdk;

import com.lockedrooms.standin.Wire;

public final class ZLOtherSDKWrapper {
    public void CustomMethod(String sdkName, String methodName) {
        Wire.record("com.zell.zlpluginsdk.ZLOtherSDKWrapper", "CustomMethod", Wire.o(sdkName), Wire.o(methodName));
    }
}
