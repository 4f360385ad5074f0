package com.zell.zlpluginsdk;

import com.lockedrooms.standin.Wire;
import java.util.HashMap;

public final class ZLAnalysisWrapper {
    private static final String ME = "com.zell.zlpluginsdk.ZLAnalysisWrapper";

    public void CustomEvent(String eventID, HashMap<Object, Object> parameters) {
        Wire.record(ME, "CustomEvent", Wire.o(eventID), Wire.o(parameters));
    }

    public void onBegin(String missionID) { Wire.record(ME, "onBegin", Wire.o(missionID)); }
    public void onCompleted(String missionID) { Wire.record(ME, "onCompleted", Wire.o(missionID)); }

    public void onFaild(String missionID, String failedCause) {
        Wire.record(ME, "onFaild", Wire.o(missionID), Wire.o(failedCause));
    }
}
