package org.sabrewild.test;

/** The game's side of the bridge as the test drives it; texts are the UTF-8 bytes the game holds. */
final class BridgeProbe {
    private BridgeProbe() {}

    static native boolean hasHost();

    static native void send(byte[] command, byte[] parameter);

    static native void sendFromNativeThread(byte[] command, byte[] parameter);

    static native int pending();

    /** One game frame: operation, text, operation, text, ... of what it delivered. */
    static native byte[][] frame();
}
