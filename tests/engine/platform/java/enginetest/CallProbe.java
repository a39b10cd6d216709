package enginetest;

import java.util.Map;

/** Static methods the JNI tests call, recording what arrives. */
public final class CallProbe {
    private static String lastText = "";
    private static int lastNumber;
    private static int calls;

    private CallProbe() {}

    public static void record(String text, int number) {
        lastText = text;
        lastNumber = number;
        calls++;
    }

    public static String lastText() { return lastText; }

    public static int lastNumber() { return lastNumber; }

    public static int calls() { return calls; }

    public static String echo(String text) { return text; }

    public static String nothing() { return null; }

    public static void fail(String message) { throw new IllegalStateException(message); }

    /** The code points of a text as lower-case hexadecimal numbers separated by spaces. */
    public static String codePoints(String text) {
        StringBuilder out = new StringBuilder();
        text.codePoints().forEach(cp -> {
            if (out.length() > 0) out.append(' ');
            out.append(Integer.toHexString(cp));
        });
        return out.toString();
    }

    /** A text with a character outside the BMP, a NUL and an accented letter. */
    public static String mixedText() { return "a\u00e9\u0000\ud83c\udfb0z"; }

    public static int threadsNamed(String name) {
        int count = 0;
        for (Map.Entry<Thread, StackTraceElement[]> entry : Thread.getAllStackTraces().entrySet()) {
            if (entry.getKey().getName().equals(name)) count++;
        }
        return count;
    }
}
