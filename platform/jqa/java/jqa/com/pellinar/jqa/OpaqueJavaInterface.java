package com.pellinar.jqa;

import java.lang.reflect.Method;

// The Java side of the Java interface library.  Reports the class path and
// library path that its class loader was given.
public final class OpaqueJavaInterface {
    private OpaqueJavaInterface() {}

    // "class path=<...>;library path=<...>", or the loader's own text when
    // it is not the environment's.
    public static String describeLoader() {
        ClassLoader loader = OpaqueJavaInterface.class.getClassLoader();
        try {
            Method classPath = loader.getClass().getMethod("getClassPath");
            Method libraryPath = loader.getClass().getMethod("getLibraryPath");
            return "class path=" + classPath.invoke(loader) + ";library path="
                + libraryPath.invoke(loader);
        } catch (ReflectiveOperationException e) {
            return String.valueOf(loader);
        }
    }
}
