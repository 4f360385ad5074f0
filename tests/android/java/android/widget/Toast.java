package android.widget;

import android.content.Context;
import com.lockedrooms.standin.Wire;

public final class Toast {
    private static final String ME = "android.widget.Toast";
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private Toast() {}

    public static Toast makeText(Context context, CharSequence text, int duration) {
        Wire.record(ME, "makeText", Wire.o(context), Wire.o(text.toString()), Wire.i(duration));
        return new Toast();
    }

    public void show() { Wire.record(ME, "show"); }
}
