package enginetest;

import com.tolvari.desktop.DesktopHost;
import java.awt.Component;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import java.awt.event.WindowEvent;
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
        JFrame window = awaitWindow();
        Robot robot = new Robot();
        robot.setAutoDelay(40);
        Point centre = settledCentreOf(window.getContentPane(), robot);
        robot.mouseMove(centre.x, centre.y);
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

    private static JFrame awaitWindow() throws InterruptedException {
        for (int i = 0; i < 200; i++) {
            for (Frame frame : Frame.getFrames()) {
                if (frame instanceof JFrame window && window.isShowing()) return window;
            }
            Thread.sleep(20);
        }
        throw new IllegalStateException("the host opened no window");
    }

    /** The centre once the window has stopped moving (it is placed after it first shows). */
    private static Point settledCentreOf(Component component, Robot robot) throws Exception {
        Point last = null;
        for (int i = 0; i < 50; i++) {
            robot.waitForIdle();
            Thread.sleep(100);
            Point now = centreOf(component);
            if (now.equals(last)) return now;
            last = now;
        }
        throw new IllegalStateException("the window kept moving");
    }

    private static Point centreOf(Component component) throws Exception {
        Point[] centre = new Point[1];
        SwingUtilities.invokeAndWait(() -> {
            Point origin = component.getLocationOnScreen();
            centre[0] = new Point(origin.x + component.getWidth() / 2, origin.y + component.getHeight() / 2);
        });
        return centre[0];
    }
}
