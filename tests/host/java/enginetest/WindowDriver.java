package enginetest;

import com.tolvari.desktop.DesktopHost;
import java.awt.AWTEvent;
import java.awt.Component;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Robot;
import java.awt.Toolkit;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.MouseEvent;
import java.awt.event.WindowEvent;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.Supplier;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;

/**
 * Runs the desktop host in a window and works it like a player: a click in the middle of the
 * picture, Escape, minimise and restore, then close. The arguments are the host's; a driver that
 * cannot finish ends the process with status 5.
 */
public final class WindowDriver {
    private WindowDriver() {}

    public static void main(String[] args) {
        try {
            drive(args);
        } catch (Exception | Error problem) {
            System.out.println("driver: " + problem);
            System.exit(5);
        }
    }

    private static void drive(String[] args) throws Exception {
        Thread host = new Thread(() -> {
            try {
                DesktopHost.main(args);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "host-main");
        host.start();
        AtomicReference<MouseEvent> lastMouse = new AtomicReference<>();
        Toolkit.getDefaultToolkit().addAWTEventListener(e -> lastMouse.set((MouseEvent) e),
                AWTEvent.MOUSE_EVENT_MASK | AWTEvent.MOUSE_MOTION_EVENT_MASK);
        JFrame window = awaitWindow();
        Robot robot = new Robot();
        robot.setAutoDelay(40);
        Component picture = onEventThread(window::getContentPane);
        Point centre = pointAtCentre(picture, settledCentreOf(picture, robot), lastMouse, robot);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        robot.waitForIdle();
        robot.keyPress(KeyEvent.VK_ESCAPE);
        robot.keyRelease(KeyEvent.VK_ESCAPE);
        robot.waitForIdle();
        System.out.println("driver: clicked " + centre.x + "," + centre.y + " and pressed Escape");
        // A virtual display has no window manager to minimise with: send what one would report.
        SwingUtilities.invokeAndWait(() -> window.dispatchEvent(new WindowEvent(window, WindowEvent.WINDOW_ICONIFIED)));
        Thread.sleep(300);
        SwingUtilities.invokeAndWait(() -> window.dispatchEvent(new WindowEvent(window, WindowEvent.WINDOW_DEICONIFIED)));
        System.out.println("driver: minimised and restored");
        Thread.sleep(200);
        SwingUtilities.invokeAndWait(() -> window.dispatchEvent(new WindowEvent(window, WindowEvent.WINDOW_CLOSING)));
        host.join();
    }

    private static JFrame awaitWindow() throws Exception {
        for (int i = 0; i < 200; i++) {
            JFrame shown = onEventThread(WindowDriver::shownFrame);
            if (shown != null) return shown;
            Thread.sleep(20);
        }
        throw new IllegalStateException("the host opened no window");
    }

    // Read on the event thread, where the window is built: elsewhere it may be seen half made.
    private static JFrame shownFrame() {
        for (Frame frame : Frame.getFrames()) {
            if (frame instanceof JFrame window && window.isShowing()) return window;
        }
        return null;
    }

    /**
     * Moves the pointer to the picture's centre as the display's own mouse events place it: the
     * window's reported position can lag behind where the display put it.
     */
    private static Point pointAtCentre(Component picture, Point guess, AtomicReference<MouseEvent> lastMouse,
            Robot robot) throws Exception {
        Point target = guess;
        for (int i = 0; i < 50; i++) {
            robot.mouseMove(target.x, target.y);
            robot.waitForIdle();
            Point aim = target;
            Point offset = onEventThread(() -> offsetFromCentre(picture, lastMouse.get(), aim));
            if (offset != null && offset.x == 0 && offset.y == 0) return target;
            target = offset != null ? new Point(target.x - offset.x, target.y - offset.y)
                                    : onEventThread(() -> centreOf(picture));
            Thread.sleep(50);
        }
        throw new IllegalStateException("the pointer never reached the picture's centre");
    }

    /** How far the pointer at `aim` is from the centre, or null while no event shows it there. */
    private static Point offsetFromCentre(Component picture, MouseEvent event, Point aim) {
        if (event == null || event.getXOnScreen() != aim.x || event.getYOnScreen() != aim.y) return null;
        if (!SwingUtilities.isDescendingFrom(event.getComponent(), picture)) return null;
        Point inPicture = SwingUtilities.convertPoint(event.getComponent(), event.getPoint(), picture);
        return new Point(inPicture.x - picture.getWidth() / 2, inPicture.y - picture.getHeight() / 2);
    }

    private static <T> T onEventThread(Supplier<T> read) throws Exception {
        AtomicReference<T> result = new AtomicReference<>();
        SwingUtilities.invokeAndWait(() -> result.set(read.get()));
        return result.get();
    }

    /** The centre once the window has stopped moving (it is placed after it first shows). */
    private static Point settledCentreOf(Component component, Robot robot) throws Exception {
        Point last = null;
        for (int i = 0; i < 50; i++) {
            robot.waitForIdle();
            Thread.sleep(100);
            Point now = onEventThread(() -> centreOf(component));
            if (now.equals(last)) return now;
            last = now;
        }
        throw new IllegalStateException("the window kept moving");
    }

    private static Point centreOf(Component component) {
        Point origin = component.getLocationOnScreen();
        return new Point(origin.x + component.getWidth() / 2, origin.y + component.getHeight() / 2);
    }
}
