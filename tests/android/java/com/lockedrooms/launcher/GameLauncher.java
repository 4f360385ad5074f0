package com.lockedrooms.launcher;

import android.app.Activity;
import com.lockedrooms.standin.Wire;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Stands in for the game's Android activity on the desktop: loads the game's library (libmain.so,
 * found on java.library.path) into this JVM, as SDL's activity does, and runs the game with the
 * command line's arguments on this thread, with the plug-in stand-ins on the class path. With
 * -Dlockedrooms.wire=FILE it writes what reached the stand-ins there. Exits with the game's code.
 */
public final class GameLauncher {
    private GameLauncher() {}

    /** The running activity, as SDLActivity.getContext answers it on a phone. */
    public static Object getContext() { return Activity.getCurrent(); }

    private static native int runMain(byte[][] args);

    public static void main(String[] args) throws IOException, InterruptedException {
        System.loadLibrary("main");
        byte[][] utf8 = new byte[args.length][];
        for (int i = 0; i < args.length; i++) utf8[i] = args[i].getBytes(StandardCharsets.UTF_8);
        int code = runMain(utf8);
        String wire = System.getProperty("lockedrooms.wire");
        if (wire != null) {
            Wire.settle();
            Files.writeString(Paths.get(wire), Wire.take() + "\n", StandardCharsets.UTF_8);
        }
        System.exit(code);
    }
}
