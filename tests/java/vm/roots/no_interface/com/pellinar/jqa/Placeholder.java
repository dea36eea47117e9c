package com.pellinar.jqa;

// A jqa.jar without the Java interface class.
public final class Placeholder {
    private Placeholder() {}
}
