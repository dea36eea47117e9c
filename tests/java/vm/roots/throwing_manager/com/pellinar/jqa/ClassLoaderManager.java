package com.pellinar.jqa;

// A manager that refuses every class path.
public final class ClassLoaderManager {
    private ClassLoaderManager() {}

    public static ClassLoader getStandaloneClassLoader(String classPath, String libraryPath,
                                                       ClassLoader parent) {
        throw new IllegalStateException("the manager refuses " + classPath);
    }
}
