package com.pelmora.engine;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * The stand-in's preferences: typed values in one properties file that
 * survives the process ("settings.properties" in the folder named by the
 * system property "settings.dir"; memory only without it). Each value is its
 * type letter (b, i, f, s) followed by its text; a value of another type reads
 * as the caller's default. A flush writes a new file beside the old one and
 * renames it over it.
 */
final class Preferences {
    private static Preferences shared;
    private final Path file;
    private final Properties values = new Properties();

    private Preferences(Path file) {
        this.file = file;
        if (file == null || !Files.exists(file)) return;
        try (InputStream in = Files.newInputStream(file)) {
            values.load(in);
        } catch (IOException | IllegalArgumentException e) {
            System.out.println("Preferences: cannot read " + file + " (" + e + "); starting empty");
            values.clear();
        }
    }

    static synchronized Preferences shared() {
        if (shared == null) {
            String dir = System.getProperty("settings.dir");
            shared = new Preferences(dir == null ? null : Paths.get(dir, "settings.properties"));
        }
        return shared;
    }

    /** The text of `key` when it holds a value of `type`, else null. */
    synchronized String get(String key, char type) {
        String raw = values.getProperty(key);
        return raw != null && !raw.isEmpty() && raw.charAt(0) == type ? raw.substring(1) : null;
    }

    synchronized void put(String key, char type, String text) {
        values.setProperty(key, type + text);
    }

    synchronized boolean has(String key) {
        return values.containsKey(key);
    }

    synchronized boolean flush() {
        if (file == null) return false;
        Path tmp = null;
        try {
            Files.createDirectories(file.getParent());
            tmp = Files.createTempFile(file.getParent(), "settings", ".tmp");
            try (FileOutputStream out = new FileOutputStream(tmp.toFile())) {
                values.store(out, null);
                out.getFD().sync();
            }
            Files.move(tmp, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            return true;
        } catch (IOException e) {
            System.out.println("Preferences: could not save " + file + " (" + e + ")");
            try {
                if (tmp != null) Files.deleteIfExists(tmp);
            } catch (IOException ignored) {
                // nothing more to do
            }
            return false;
        }
    }
}
