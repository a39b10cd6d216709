package com.tolvari.desktop;

import com.tolvari.engine.EngineRenderer;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.Graphics2D;
import java.awt.RenderingHints;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import javax.swing.JFrame;
import javax.swing.JOptionPane;
import javax.swing.JPanel;
import javax.swing.SwingUtilities;

/**
 * A Swing window that shows the frame scaled to fit (letterboxed), turns the mouse into touches in
 * surface pixels and Escape into the back key, and pauses the engine while minimised. Every event is
 * posted onto the render thread.
 */
final class HostWindow {
    private static final int MOUSE = 0;

    private final RenderLoop loop;
    private final FrameBuffer frames;
    private final FramePanel panel;
    private JFrame frame;

    HostWindow(RenderLoop loop, FrameBuffer frames) {
        this.loop = loop;
        this.frames = frames;
        this.panel = new FramePanel();  // after frames: the panel sizes itself from them
    }

    void open(String title) {
        SwingUtilities.invokeLater(() -> {
            frame = new JFrame(title);
            frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
            frame.add(panel);
            frame.pack();
            frame.setLocationRelativeTo(null);
            frame.addWindowListener(new WindowAdapter() {
                @Override
                public void windowClosing(WindowEvent e) { loop.requestStop(0); }

                @Override
                public void windowIconified(WindowEvent e) { loop.setPaused(true); }

                @Override
                public void windowDeiconified(WindowEvent e) { loop.setPaused(false); }
            });
            frame.addKeyListener(new KeyAdapter() {
                @Override
                public void keyPressed(KeyEvent e) {
                    if (e.getKeyCode() == KeyEvent.VK_ESCAPE) loop.execute(EngineRenderer::nativeKeyBack);
                }
            });
            frame.setVisible(true);
        });
    }

    /** Render thread: a new frame is in the buffer. */
    void frameReady() { panel.repaint(); }

    void showMessage(String title, String message) {
        SwingUtilities.invokeLater(() ->
                JOptionPane.showMessageDialog(frame, message, title, JOptionPane.INFORMATION_MESSAGE));
    }

    private final class FramePanel extends JPanel {
        private static final long serialVersionUID = 1L;
        private transient boolean touching;

        FramePanel() {
            setBackground(Color.BLACK);
            setPreferredSize(new Dimension(frames.width(), frames.height()));
            MouseAdapter mouse = new MouseAdapter() {
                @Override
                public void mousePressed(MouseEvent e) {
                    float[] p = toSurface(e);
                    if (p == null) return;
                    touching = true;
                    loop.execute(() -> EngineRenderer.nativeTouchesBegin(MOUSE, p[0], p[1]));
                }

                @Override
                public void mouseDragged(MouseEvent e) {
                    float[] p = toSurfaceClamped(e);
                    if (touching) loop.execute(() -> EngineRenderer.nativeTouchesMove(MOUSE, p[0], p[1]));
                }

                @Override
                public void mouseReleased(MouseEvent e) {
                    float[] p = toSurfaceClamped(e);
                    if (!touching) return;
                    touching = false;
                    loop.execute(() -> EngineRenderer.nativeTouchesEnd(MOUSE, p[0], p[1]));
                }
            };
            addMouseListener(mouse);
            addMouseMotionListener(mouse);
        }

        private double scale() {
            return Math.min(getWidth() / (double) frames.width(), getHeight() / (double) frames.height());
        }

        private float[] raw(MouseEvent e) {
            double s = scale();
            double left = (getWidth() - frames.width() * s) / 2;
            double top = (getHeight() - frames.height() * s) / 2;
            return new float[] {(float) ((e.getX() - left) / s), (float) ((e.getY() - top) / s)};
        }

        /** Surface pixels of a press, or null outside the picture. */
        private float[] toSurface(MouseEvent e) {
            float[] p = raw(e);
            boolean inside = p[0] >= 0 && p[1] >= 0 && p[0] < frames.width() && p[1] < frames.height();
            return inside ? p : null;
        }

        private float[] toSurfaceClamped(MouseEvent e) {
            float[] p = raw(e);
            p[0] = Math.max(0, Math.min(frames.width() - 1, p[0]));
            p[1] = Math.max(0, Math.min(frames.height() - 1, p[1]));
            return p;
        }

        @Override
        protected void paintComponent(Graphics g) {
            super.paintComponent(g);
            Graphics2D g2 = (Graphics2D) g;
            g2.setRenderingHint(RenderingHints.KEY_INTERPOLATION, RenderingHints.VALUE_INTERPOLATION_BILINEAR);
            double s = scale();
            int w = (int) Math.round(frames.width() * s);
            int h = (int) Math.round(frames.height() * s);
            frames.paint(g2, (getWidth() - w) / 2, (getHeight() - h) / 2, w, h);
        }
    }
}
