package com.lockedrooms.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/** Implements a Java interface for the game's native code: every call goes to the C++ proxy. */
public final class NativeProxy implements InvocationHandler {
    private final long handle;
    private final String iface;

    private NativeProxy(long handle, String iface) {
        this.handle = handle;
        this.iface = iface;
    }

    public static Object create(ClassLoader loader, Class<?> iface, long handle) {
        return Proxy.newProxyInstance(loader, new Class<?>[] {iface}, new NativeProxy(handle, iface.getName()));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        // Object's own methods are answered here: collections and logs call them on any thread.
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "hashCode": return System.identityHashCode(proxy);
                case "equals": return proxy == args[0];
                case "toString": return "native proxy of " + iface;
                default: break;
            }
        }
        return invokeNative(handle, method.getName(), args == null ? new Object[0] : args);
    }

    private static native Object invokeNative(long handle, String method, Object[] args);
}
