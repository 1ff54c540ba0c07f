package org.sabrewild.test;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.logging.Handler;
import java.util.logging.LogRecord;
import org.sabrewild.SabrewildBridge;

/**
 * Runs the game's bridge library in this JVM against a stand-in activity. Exits non-zero when a
 * check fails; prints one line per check and a closing count.
 */
public final class BridgeTest {
    private static final StandInActivity activity = new StandInActivity();
    private static final List<LogRecord> logged = new ArrayList<>();
    private static int passed;
    private static int failed;

    public static void main(String[] args) throws Exception {
        System.loadLibrary("sabrewild_channel");
        System.loadLibrary("sabrewild_bridge_probe");
        SabrewildBridge.LOG.addHandler(new Handler() {
            @Override
            public synchronized void publish(LogRecord record) {
                logged.add(record);
            }

            @Override
            public void flush() {}

            @Override
            public void close() {}
        });
        SabrewildBridge.LOG.setUseParentHandlers(false);
        SabrewildBridge.attach(activity);

        run("loading the library makes the JVM the game's host", BridgeTest::hostInstalled);
        run("a command calls the activity's method of its name with its text", BridgeTest::commandReachesMethod);
        run("a command the activity cannot take is logged and not fatal", BridgeTest::unknownCommands);
        run("texts of every kind reach Java unchanged", BridgeTest::textsToJava);
        run("ill-formed UTF-8 from the game becomes U+FFFD", BridgeTest::illFormedToJava);
        run("texts of every kind reach the game unchanged", BridgeTest::textsToGame);
        run("invoke from another thread arrives at the next frame", BridgeTest::invokeFromAnotherThread);
        run("a game thread unknown to the VM can send", BridgeTest::sendFromNativeThread);

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    interface Check {
        void run() throws Exception;
    }

    private static void run(String name, Check check) {
        activity.take();
        synchronized (logged) {
            logged.clear();
        }
        try {
            check.run();
            passed++;
            System.out.println("[  PASSED  ] " + name);
        } catch (Throwable e) {
            failed++;
            System.out.println("[  FAILED  ] " + name + ": " + e);
            e.printStackTrace(System.out);
        }
    }

    private static void expect(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    private static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    // Every kind of character: ASCII, Chinese, an emoji past U+FFFF, an embedded zero,
    // the game's log colour codes; then 1 MB of them.
    private static final String Mixed = "callMsg 接收成功 🦖🌋 a\0b <color=#005aff> \u00e9\t\n\"{}\"";

    private static final String Big = Mixed.repeat((1 << 20) / utf8(Mixed).length + 1);

    private static void hostInstalled() {
        expect(BridgeProbe.hasHost(), "the bridge has no host");
    }

    private static void commandReachesMethod() {
        BridgeProbe.send(utf8("ADShowVideo"), utf8("Random props"));
        BridgeProbe.send(utf8("onReady"), utf8(""));
        List<StandInActivity.Call> calls = activity.take();
        expect(calls.size() == 2, "calls: " + calls.size());
        expect(calls.get(0).method.equals("ADShowVideo") && calls.get(0).text.equals("Random props"),
                "first call " + calls.get(0).method + " " + calls.get(0).text);
        expect(calls.get(1).method.equals("onReady") && calls.get(1).text.isEmpty(), "second call " + calls.get(1).method);
        expect(calls.get(0).thread == Thread.currentThread(), "called on another thread");
    }

    private static void unknownCommands() {
        // No such method; one that is not public; one that throws.
        for (String command : new String[] {"noSuchCommand", "onLogout", "onVibrateShort"}) {
            BridgeProbe.send(utf8(command), utf8("x"));
            synchronized (logged) {
                String last = logged.isEmpty() ? "" : logged.get(logged.size() - 1).getMessage();
                expect(last.contains(command), "nothing logged for " + command + " (last: " + last + ")");
            }
        }
        expect(activity.take().isEmpty(), "a method was called");
        BridgeProbe.send(utf8("onReady"), utf8("after"));
        List<StandInActivity.Call> calls = activity.take();
        expect(calls.size() == 1 && calls.get(0).text.equals("after"), "the bridge stopped working");
    }

    private static void textsToJava() {
        for (String text : new String[] {Mixed, "\0", Big}) {
            BridgeProbe.send(utf8("onReady"), utf8(text));
            List<StandInActivity.Call> calls = activity.take();
            expect(calls.size() == 1, "calls: " + calls.size());
            expect(calls.get(0).text.equals(text), "text changed on the way, length " + calls.get(0).text.length()
                    + " for " + text.length());
        }
    }

    private static void illFormedToJava() {
        // A stray byte, a cut-off sequence at the end, an overlong zero, an encoded surrogate.
        byte[][] inputs = {{(byte) 0xFF, 'a'}, {'a', (byte) 0xE6, (byte) 0x8E}, {(byte) 0xC0, (byte) 0x80},
            {(byte) 0xED, (byte) 0xA0, (byte) 0x80}};
        String[] expected = {"\uFFFDa", "a\uFFFD\uFFFD", "\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD"};
        for (int i = 0; i < inputs.length; i++) {
            BridgeProbe.send(utf8("onReady"), inputs[i]);
            String text = activity.take().get(0).text;
            expect(text.equals(expected[i]), "case " + i + " gave " + text.length() + " characters");
        }
    }

    private static void textsToGame() {
        SabrewildBridge.invoke("callYSVal", Mixed);
        SabrewildBridge.invoke("隐私🦖\0op", Big);
        SabrewildBridge.invoke("callMsg", null);
        byte[][] frame = BridgeProbe.frame();
        expect(frame.length == 6, "delivered " + frame.length / 2);
        expect(Arrays.equals(frame[0], utf8("callYSVal")) && Arrays.equals(frame[1], utf8(Mixed)), "mixed text changed");
        expect(Arrays.equals(frame[2], utf8("隐私🦖\0op")), "operation changed");
        expect(Arrays.equals(frame[3], utf8(Big)), "1 MB text changed");
        expect(Arrays.equals(frame[4], utf8("callMsg")) && frame[5].length == 0, "null is not the empty text");
    }

    private static void invokeFromAnotherThread() throws Exception {
        Thread host = new Thread(() -> {
            SabrewildBridge.invoke("callBool", "true");
            SabrewildBridge.invoke("callChannel", "{}");
        });
        host.start();
        host.join();
        expect(BridgeProbe.pending() == 2, "pending before the frame: " + BridgeProbe.pending());
        byte[][] frame = BridgeProbe.frame();
        expect(frame.length == 4, "delivered " + frame.length / 2);
        expect(Arrays.equals(frame[0], utf8("callBool")) && Arrays.equals(frame[1], utf8("true")), "first answer");
        expect(Arrays.equals(frame[2], utf8("callChannel")) && Arrays.equals(frame[3], utf8("{}")), "second answer");
        expect(BridgeProbe.frame().length == 0, "delivered twice");
    }

    private static void sendFromNativeThread() {
        BridgeProbe.sendFromNativeThread(utf8("ADShowVideo"), utf8(Mixed));
        List<StandInActivity.Call> calls = activity.take();
        expect(calls.size() == 1, "calls: " + calls.size());
        expect(calls.get(0).text.equals(Mixed), "text changed");
        expect(calls.get(0).thread != Thread.currentThread(), "ran on the test's thread");
        // The thread was let go again: the next send from a fresh one works as well.
        BridgeProbe.sendFromNativeThread(utf8("onReady"), utf8("again"));
        expect(activity.take().size() == 1, "second native thread");
    }
}
