package com.pellinar.jqa;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;

// Builds the class loader of a component's Java code: the environment's
// jqa.jar and the component's class path, with native libraries found on
// its library path.
public final class ClassLoaderManager {
    private ClassLoaderManager() {}

    // A loader that reports what it was given to the code it loads.
    public static final class StandaloneClassLoader extends URLClassLoader {
        private final String classPath;
        private final String libraryPath;

        StandaloneClassLoader(URL[] urls, String classPath, String libraryPath, ClassLoader parent) {
            super(urls, parent);
            this.classPath = classPath;
            this.libraryPath = libraryPath;
        }

        public String getClassPath() {
            return classPath;
        }

        public String getLibraryPath() {
            return libraryPath;
        }

        @Override
        protected String findLibrary(String name) {
            String file = System.mapLibraryName(name);
            for (String folder : entries(libraryPath)) {
                File candidate = new File(folder, file);
                if (candidate.isFile()) return candidate.getAbsolutePath();
            }
            return null;
        }
    }

    public static ClassLoader getStandaloneClassLoader(String classPath, String libraryPath,
                                                       ClassLoader parent) throws MalformedURLException {
        List<URL> urls = new ArrayList<>();
        urls.add(jqaJar());
        for (String entry : entries(classPath)) urls.add(new File(entry).toURI().toURL());
        return new StandaloneClassLoader(urls.toArray(new URL[0]), classPath, libraryPath, parent);
    }

    private static List<String> entries(String path) {
        List<String> list = new ArrayList<>();
        if (path == null) return list;
        for (String entry : path.split(File.pathSeparator)) {
            if (!entry.isEmpty()) list.add(entry);
        }
        return list;
    }

    // jqa.jar is on the path of the loader that loaded this class.
    private static URL jqaJar() {
        ClassLoader own = ClassLoaderManager.class.getClassLoader();
        if (own instanceof URLClassLoader) {
            for (URL url : ((URLClassLoader) own).getURLs()) {
                if (url.getPath().endsWith("/jqa.jar")) return url;
            }
        }
        throw new IllegalStateException("jqa.jar is not on the path of " + own);
    }
}
