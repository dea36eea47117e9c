package com.pellinar.jqa;

// A manager without the method that makes the standalone loader.
public final class ClassLoaderManager {
    private ClassLoaderManager() {}
}
