package com.pelmora.test;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;
import java.util.HashSet;
import java.util.Set;
import javax.imageio.ImageIO;

/**
 * Lays out the folder of assets the app would ship, from the desktop program's
 * stand-ins: each picture of picture-sizes.txt as a blank PNG of its size, the
 * particle files and the title cat's skeleton. The native library finds them
 * in its working directory, so the game under a JVM sees the same picture
 * sizes as the desktop program. Arguments: the stand-in folder, the folder to fill.
 */
public final class AssetFolder {
    private static final Set<String> STYLES =
        new HashSet<>(Arrays.asList("box", "plain", "frame", "veil", "dot", "shade", "clear"));

    private AssetFolder() {}

    public static void main(String[] args) throws IOException {
        Path from = Paths.get(args[0]);
        Path to = Paths.get(args[1]);
        Files.createDirectories(to);
        int pictures = 0;
        for (String line : Files.readAllLines(from.resolve("picture-sizes.txt"), StandardCharsets.UTF_8)) {
            String[] words = line.trim().split("[ \t]+");
            if (words.length < 3 || words[0].startsWith("#")) continue;
            int width = Integer.parseInt(words[0]);
            int height = Integer.parseInt(words[1]);
            int first = 2;
            while (first < words.length - 1 && (STYLES.contains(words[first]) || words[first].startsWith("#"))) first++;
            // The name runs to the end of the line, inner blanks included.
            String rest = line.trim();
            for (int i = 0; i < first; i++) rest = rest.substring(words[i].length()).trim();
            ImageIO.write(new BufferedImage(width, height, BufferedImage.TYPE_BYTE_BINARY), "png",
                          to.resolve(rest).toFile());
            pictures++;
        }
        Files.copy(from.resolve("cat_1.json"), to.resolve("cat_1.json"), StandardCopyOption.REPLACE_EXISTING);
        Files.copy(from.resolve("cat_1.atlas"), to.resolve("cat_1.atlas"), StandardCopyOption.REPLACE_EXISTING);
        try (DirectoryStream<Path> particles = Files.newDirectoryStream(from.resolve("particles"))) {
            for (Path p : particles) Files.copy(p, to.resolve(p.getFileName()), StandardCopyOption.REPLACE_EXISTING);
        }
        System.out.println("AssetFolder: " + pictures + " pictures in " + to);
    }
}
