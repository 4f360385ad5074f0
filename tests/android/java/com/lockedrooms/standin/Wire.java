package com.lockedrooms.standin;

import java.lang.reflect.Proxy;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/** What the Java stand-ins received, one line per call, in the form the C++ stand-ins write. */
public final class Wire {
    private static final List<String> lines = new ArrayList<>();
    private static final List<Thread> threads = new ArrayList<>();

    private Wire() {}

    public static synchronized void record(String owner, String method, String... args) {
        lines.add(owner + "." + method + "(" + String.join(", ", args) + ")");
    }

    /** The lines recorded since the last call, one per line. */
    public static synchronized String take() {
        String all = String.join("\n", lines);
        lines.clear();
        return all;
    }

    /** Runs the action on a new thread of the plug-in, as a real plug-in's callbacks arrive. */
    public static void onPluginThread(Runnable action) {
        Thread t = new Thread(action, "plugin-callback");
        synchronized (Wire.class) {
            threads.add(t);
        }
        t.start();
    }

    /** Waits for every plug-in thread started so far. */
    public static void settle() throws InterruptedException {
        List<Thread> started;
        synchronized (Wire.class) {
            started = new ArrayList<>(threads);
            threads.clear();
        }
        for (Thread t : started) t.join();
    }

    public static String i(int v) { return "int " + v; }
    public static String f(float v) { return "float " + v; }
    public static String b(boolean v) { return "boolean " + v; }

    public static String o(Object v) {
        if (v == null) return "null";
        if (v instanceof String) return "java.lang.String \"" + v + "\"";
        if (v instanceof Double) return "java.lang.Double " + v;
        if (v instanceof Map) {
            TreeMap<String, String> sorted = new TreeMap<>();
            for (Map.Entry<?, ?> e : ((Map<?, ?>) v).entrySet()) sorted.put(o(e.getKey()), o(e.getValue()));
            StringBuilder s = new StringBuilder(v.getClass().getName()).append("{");
            boolean first = true;
            for (Map.Entry<String, String> e : sorted.entrySet()) {
                if (!first) s.append(", ");
                s.append(e.getKey()).append("=").append(e.getValue());
                first = false;
            }
            return s.append("}").toString();
        }
        if (Proxy.isProxyClass(v.getClass())) return "proxy of " + v.getClass().getInterfaces()[0].getName();
        return v.getClass().getName();
    }
}
