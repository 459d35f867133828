package com.pelmora.test;

import com.pelmora.engine.GameRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Plays the desktop program's headless scripts through the renderer's natives,
 * as the phone's Java side would: design points (768 by 1024, y up) become view
 * pixels of the surface (origin top left, y down), one finger (pointer 0)
 * carries the script's touches, and time goes in frames of 1/60 s. The events
 * are paced exactly as the desktop program paces them. After each native call
 * `afterCall` runs, on the same thread.
 */
final class Player {
    static final float FRAME = 1.0f / 60;
    final GameRenderer renderer = new GameRenderer();
    final int width;
    final int height;
    Runnable afterCall = () -> {};
    private final float scaleX;
    private final float scaleY;
    private boolean fingerDown = false;
    private boolean background = false;

    Player(int width, int height) {
        this.width = width;
        this.height = height;
        scaleX = (float) width / 768f;
        scaleY = (float) height / 1024f;
    }

    /** The first surface: the game launches. */
    void start() {
        renderer.nativeInit(width, height);
        afterCall.run();
    }

    float viewX(float designX) {
        return designX * scaleX;
    }

    float viewY(float designY) {
        return (1024f - designY) * scaleY;
    }

    void frame() {
        renderer.nativeRender(FRAME);
        afterCall.run();
    }

    void frames(long count) {
        for (long i = 0; i < count; i++) frame();
    }

    void waitSeconds(double seconds) {
        frames(Math.round(seconds / (double) FRAME));
    }

    enum Phase { DOWN, MOVE, UP, CANCEL }

    /** One touch event of several pointers at design points. */
    void touch(Phase phase, int[] ids, float[] designXs, float[] designYs) {
        float[] xs = new float[ids.length];
        float[] ys = new float[ids.length];
        for (int i = 0; i < ids.length; i++) {
            xs[i] = viewX(designXs[i]);
            ys[i] = viewY(designYs[i]);
        }
        send(phase, ids, xs, ys);
    }

    /** One touch event in view pixels, as given. */
    void send(Phase phase, int[] ids, float[] xs, float[] ys) {
        switch (phase) {
            case DOWN: renderer.nativeTouchesBegin(ids, xs, ys); break;
            case MOVE: renderer.nativeTouchesMove(ids, xs, ys); break;
            case UP: renderer.nativeTouchesEnd(ids, xs, ys); break;
            case CANCEL: renderer.nativeTouchesCancel(ids, xs, ys); break;
        }
        afterCall.run();
    }

    void touch(Phase phase, int id, float x, float y) {
        touch(phase, new int[] {id}, new float[] {x}, new float[] {y});
    }

    // The script's finger, as the desktop program moves its one finger.
    void down(float x, float y) {
        if (fingerDown) touch(Phase.UP, 0, x, y);
        touch(Phase.DOWN, 0, x, y);
        fingerDown = true;
    }

    void move(float x, float y) {
        if (fingerDown) touch(Phase.MOVE, 0, x, y);
    }

    void up(float x, float y) {
        if (fingerDown) touch(Phase.UP, 0, x, y);
        fingerDown = false;
    }

    void tap(float x, float y) {
        down(x, y);
        frame();
        up(x, y);
        frame();
    }

    void drag(float x1, float y1, float x2, float y2, int steps, double seconds) {
        down(x1, y1);
        frame();
        long framesPerStep = Math.max(1L, Math.round(seconds / steps / (double) FRAME));
        for (int i = 1; i <= steps; i++) {
            float t = (float) i / (float) steps;
            move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
            frames(framesPerStep);
        }
        up(x2, y2);
        frame();
    }

    void back() {
        renderer.nativeKeyBack();
        afterCall.run();
    }

    void background() {
        if (background) return;
        background = true;
        renderer.nativeOnPause();
        afterCall.run();
    }

    void foreground() {
        if (!background) return;
        background = false;
        renderer.nativeOnResume();
        afterCall.run();
    }

    void surface(int w, int h) {
        renderer.nativeInit(w, h);
        afterCall.run();
    }

    /** Plays script text: one event a line, "# comments". */
    void play(String script) {
        int number = 0;
        for (String raw : script.split("\n", -1)) {
            number++;
            int hash = raw.indexOf('#');
            String line = (hash >= 0 ? raw.substring(0, hash) : raw).trim();
            if (line.isEmpty()) continue;
            String[] w = line.split("\\s+");
            double[] a = new double[w.length - 1];
            for (int i = 1; i < w.length; i++) a[i - 1] = Double.parseDouble(w[i]);
            switch (w[0]) {
                case "wait": waitSeconds(a[0]); break;
                case "down": down((float) a[0], (float) a[1]); frame(); break;
                case "move": move((float) a[0], (float) a[1]); frame(); break;
                case "up": up((float) a[0], (float) a[1]); frame(); break;
                case "tap": tap((float) a[0], (float) a[1]); break;
                case "drag":
                    drag((float) a[0], (float) a[1], (float) a[2], (float) a[3], (int) a[4], a[5]);
                    break;
                case "back": back(); frame(); break;
                case "background": background(); frame(); break;
                case "foreground": foreground(); frame(); break;
                case "surface": surface((int) a[0], (int) a[1]); frame(); break;
                default: throw new IllegalArgumentException("script line " + number + ": " + raw);
            }
        }
    }

    /** A script of the project's tests/scripts folder (system property "scripts.dir"). */
    static String script(String name) {
        try {
            return new String(Files.readAllBytes(Paths.get(System.getProperty("scripts.dir"), name)),
                              StandardCharsets.UTF_8);
        } catch (IOException e) {
            throw new IllegalStateException("cannot read the script " + name, e);
        }
    }
}
