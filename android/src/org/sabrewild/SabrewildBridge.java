package org.sabrewild;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.util.logging.Level;
import java.util.logging.Logger;

/**
 * The host app's end of the game's native channel. The game's library calls {@link #send} with a
 * command and one text; it becomes a call of the activity's public method of that name taking
 * one String. The host answers by calling {@link #invoke} with a receiver operation ("callMsg",
 * "callChannel", ...) and one text, from any thread.
 *
 * <p>Plain Java only (java.util.logging reaches the device log on Android), so the same class is
 * exercised in a desktop JVM.
 */
public final class SabrewildBridge {
    public static final Logger LOG = Logger.getLogger("Sabrewild");

    private static volatile Object activity;

    private SabrewildBridge() {}

    /** The object whose methods the commands name; null stops the commands. */
    public static void attach(Object target) {
        activity = target;
    }

    /**
     * Called by the game's library, on the game's thread. False when the command was not taken
     * (no activity, no such method, or the method threw); that is logged and never fatal, since the
     * channel layer of each store handles a different set of commands.
     */
    public static boolean send(String command, String parameter) {
        Object target = activity;
        if (target == null) {
            LOG.warning("No activity for the command " + command);
            return false;
        }
        Method method;
        try {
            method = target.getClass().getMethod(command, String.class);
        } catch (NoSuchMethodException e) {
            LOG.warning("The activity has no method " + command + "(String)");
            return false;
        }
        try {
            method.invoke(target, parameter);
            return true;
        } catch (InvocationTargetException e) {
            LOG.log(Level.WARNING, "The command " + command + " failed", e.getCause());
        } catch (IllegalAccessException e) {
            LOG.log(Level.WARNING, "The command " + command + " is not callable", e);
        }
        return false;
    }

    /** Host to game: posts a receiver operation, which runs on the game's thread at its next frame. */
    public static native void invoke(String operation, String text);
}
