package com.tolvari.desktop;

import com.tolvari.engine.EngineRenderer;
import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/**
 * The last frame of the library, copied out on the render thread into the back image and swapped to
 * the front, which the window paints and screenshots save.
 */
final class FrameBuffer {
    private final ByteBuffer transfer;
    private BufferedImage back;
    private BufferedImage front;
    private boolean hasFrame;

    FrameBuffer(int width, int height) {
        transfer = ByteBuffer.allocateDirect(width * height * 4).order(ByteOrder.nativeOrder());
        back = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        front = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
    }

    int width() { return front.getWidth(); }

    int height() { return front.getHeight(); }

    /** Render thread: copies the library's last frame; false when it has none. */
    boolean capture() {
        transfer.clear();
        if (!EngineRenderer.nativeCopyFrame(transfer)) return false;
        int[] pixels = ((DataBufferInt) back.getRaster().getDataBuffer()).getData();
        transfer.asIntBuffer().get(pixels);
        synchronized (this) {
            BufferedImage shown = front;
            front = back;
            back = shown;
            hasFrame = true;
        }
        return true;
    }

    /** Any thread: draws the front image scaled into the rectangle. */
    synchronized void paint(Graphics2D g, int x, int y, int w, int h) {
        if (hasFrame) g.drawImage(front, x, y, w, h, null);
    }

    synchronized void savePng(Path path) throws IOException {
        if (!hasFrame) throw new IOException("no frame has been drawn yet");
        Path parent = path.toAbsolutePath().getParent();
        if (parent != null) Files.createDirectories(parent);
        if (!ImageIO.write(front, "png", path.toFile())) throw new IOException("no PNG writer");
    }
}
