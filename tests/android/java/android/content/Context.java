package android.content;

/** Test stand-in of Android's context. */
public class Context {}
