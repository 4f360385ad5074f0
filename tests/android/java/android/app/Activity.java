package android.app;

import android.content.Context;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/** Test stand-in of the running activity, with a UI thread of its own. */
public class Activity extends Context {
    private static final Activity current = new Activity();
    private final Context application = new Context();
    private volatile ExecutorService ui = Executors.newSingleThreadExecutor(r -> new Thread(r, "android-ui"));

    public static Object getCurrent() { return current; }

    public Context getApplicationContext() { return application; }

    public void runOnUiThread(Runnable action) { ui.execute(action); }

    /** Test hook: waits for the UI thread's posted work. */
    public static void settleUi() throws InterruptedException {
        ExecutorService old = current.ui;
        current.ui = Executors.newSingleThreadExecutor(r -> new Thread(r, "android-ui"));
        old.shutdown();
        old.awaitTermination(10, TimeUnit.SECONDS);
    }
}
