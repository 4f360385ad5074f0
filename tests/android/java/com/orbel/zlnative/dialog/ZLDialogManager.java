package com.orbel.zlnative.dialog;

import com.lockedrooms.bridge.EngineMessages;
import com.lockedrooms.standin.Wire;
import java.util.HashSet;
import java.util.Set;

/** Test stand-in of the dialog plug-in: distinct ids, answers from a plug-in thread. */
public final class ZLDialogManager {
    private static final String ME = "com.orbel.zlnative.dialog.ZLDialogManager";
    private static int nextId = 1;
    private static final Set<Integer> open = new HashSet<>();

    private ZLDialogManager() {}

    private static synchronized int show() {
        int id = nextId++;
        open.add(id);
        return id;
    }

    public static int ZLShowDialog(String title, String msg) {
        Wire.record(ME, "ZLShowDialog", Wire.o(title), Wire.o(msg));
        return show();
    }

    public static int ZLShowDialogClose(String title, String msg, String close) {
        Wire.record(ME, "ZLShowDialogClose", Wire.o(title), Wire.o(msg), Wire.o(close));
        return show();
    }

    public static int ZLShowDialogOK(String title, String msg, String ok, String close) {
        Wire.record(ME, "ZLShowDialogOK", Wire.o(title), Wire.o(msg), Wire.o(ok), Wire.o(close));
        return show();
    }

    public static synchronized void ZLDissmissDialog(int id) {
        Wire.record(ME, "ZLDissmissDialog", Wire.i(id));
        open.remove(id);
    }

    /** Test hook: the player answers dialog `id` (a button, from the plug-in's thread). */
    public static synchronized boolean Answer(int id, boolean submit) {
        if (!open.remove(id)) return false;
        Wire.onPluginThread(() -> EngineMessages.send("ZLDialogManager", submit ? "OnSubmit" : "OnCancel", Integer.toString(id)));
        return true;
    }
}
