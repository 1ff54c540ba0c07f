package org.sabrewild.test;

import java.util.ArrayList;
import java.util.List;

/** Plays the host activity: records each command method called, with its text and thread. */
public final class StandInActivity {
    public static final class Call {
        final String method;
        final String text;
        final Thread thread;

        Call(String method, String text) {
            this.method = method;
            this.text = text;
            this.thread = Thread.currentThread();
        }
    }

    final List<Call> calls = new ArrayList<>();

    public synchronized void ADShowVideo(String tag) {
        calls.add(new Call("ADShowVideo", tag));
    }

    public synchronized void onReady(String text) {
        calls.add(new Call("onReady", text));
    }

    public synchronized void onVibrateShort(String text) {
        throw new IllegalStateException("no vibrator");
    }

    // Not public: the bridge must not reach it.
    synchronized void onLogout(String text) {
        calls.add(new Call("onLogout", text));
    }

    synchronized List<Call> take() {
        List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }
}
