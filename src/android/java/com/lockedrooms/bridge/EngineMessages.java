package com.lockedrooms.bridge;

/** Messages from Java plug-ins to a scene object of the game, delivered on its main thread. */
public final class EngineMessages {
    private EngineMessages() {}

    public static native void send(String objectName, String method, String argument);
}
