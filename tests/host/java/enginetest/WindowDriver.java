package enginetest;

import com.tolvari.desktop.DesktopHost;
import java.awt.Component;
import java.awt.Frame;
import java.awt.Point;
import java.awt.Robot;
import java.awt.event.InputEvent;
import java.awt.event.KeyEvent;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;

/**
 * Runs the desktop host in a window and works it like a player: a click in the middle of the
 * picture, then Escape. The host's own arguments follow; its planned end closes the process.
 */
public final class WindowDriver {
    private WindowDriver() {}

    public static void main(String[] args) throws Exception {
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
        robot.waitForIdle();
        Point centre = centreOf(window.getContentPane());
        robot.mouseMove(centre.x, centre.y);
        robot.mousePress(InputEvent.BUTTON1_DOWN_MASK);
        robot.mouseRelease(InputEvent.BUTTON1_DOWN_MASK);
        robot.waitForIdle();
        robot.keyPress(KeyEvent.VK_ESCAPE);
        robot.keyRelease(KeyEvent.VK_ESCAPE);
        robot.waitForIdle();
        System.out.println("driver: clicked " + centre.x + "," + centre.y + " and pressed Escape");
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

    private static Point centreOf(Component component) throws Exception {
        Point[] centre = new Point[1];
        SwingUtilities.invokeAndWait(() -> {
            Point origin = component.getLocationOnScreen();
            centre[0] = new Point(origin.x + component.getWidth() / 2, origin.y + component.getHeight() / 2);
        });
        return centre[0];
    }
}
