package com.pelmora.test;

import com.pelmora.engine.GameHelper;
import com.pelmora.mirrowen.AndroidJNI;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Plays the game through the renderer's natives only, on a 720 x 1280 phone,
 * and judges it by what the Java side sees: the calls that reach the stand-ins,
 * the settings written and flushed. Modes:
 * "whole": the whole-game script from an empty store;
 * "again": a second process on that store;
 * "input": two fingers, the return key, bad input (each case marked on stderr
 * as "CASE name: the one log line it gives"), a long run of random touches;
 * "throw-METHOD" / "null-getStringForKey": phase 1 on a store holding progress
 * whose read METHOD throws (or answers null).
 */
public final class PlayDriver {
    private static final String SCREEN = "CALL GameAnalytics.sendScreen (Ljava/lang/String;)V ";
    private static final String LANGUAGE = "CALL Mirrowen.call_multilang (Ljava/lang/String;)V ";
    private static final Verdict verdict = new Verdict("PLAY");
    private static Player player;
    private static String unflushedAt = null;

    private PlayDriver() {}

    public static void main(String[] args) {
        String mode = args.length > 0 ? args[0] : "";
        if (mode.equals("whole")) {
            whole();
        } else if (mode.equals("again")) {
            again();
        } else if (mode.equals("input")) {
            input();
        } else if (mode.startsWith("throw-") || mode.startsWith("null-")) {
            failingStore(mode.substring(0, mode.indexOf('-')), mode.substring(mode.indexOf('-') + 1));
        } else {
            System.out.println("usage: PlayDriver whole|again|input|throw-METHOD|null-getStringForKey");
            System.exit(2);
        }
        verdict.check(unflushedAt == null, "each write flushed before its native call returned: " + unflushedAt);
        verdict.finish();
    }

    /** Loads the library; after each native call, the writes so far must be flushed. */
    private static Player load() {
        System.loadLibrary("salon_native");
        player = new Player(720, 1280);
        player.afterCall = () -> {
            if (Recorder.unflushed() > 0 && unflushedAt == null) {
                List<String> t = Recorder.timeline();
                unflushedAt = t.get(t.size() - 1);
            }
        };
        return player;
    }

    // Timeline -------------------------------------------------------------

    private static List<String> since(int mark) {
        List<String> t = Recorder.timeline();
        return new ArrayList<>(t.subList(Math.min(mark, t.size()), t.size()));
    }

    private static int mark() {
        return Recorder.timeline().size();
    }

    /** The desktop trace's Java-side lines (JAVA and SET) of an .expect file, as the timeline spells them. */
    static List<String> javaSideLines(String expect) {
        Pattern call = Pattern.compile("^JAVA\\s+\\S*/(\\S+) (\\S+) \\((.*)\\)( \\[missing\\])?$");
        Pattern quoted = Pattern.compile("\"([^\"]*)\"");
        Pattern set = Pattern.compile("^SET\\s+(\\S+) = (.*)$");
        List<String> out = new ArrayList<>();
        for (String line : expect.split("\n")) {
            Matcher m = call.matcher(line);
            if (m.matches()) {
                StringBuilder s = new StringBuilder("CALL ").append(m.group(1)).append(' ').append(m.group(2));
                Matcher q = quoted.matcher(m.group(3));
                while (q.find()) s.append(" [").append(q.group(1)).append(']');
                out.add(s.toString());
                continue;
            }
            m = set.matcher(line);
            if (m.matches()) out.add("SET " + m.group(1) + "=" + m.group(2));
        }
        return out;
    }

    /** Whether `want` appears in `got` in order; reports the first line missing. */
    private static void inOrder(List<String> want, List<String> got, String what) {
        int at = 0;
        for (String w : want) {
            int found = got.subList(at, got.size()).indexOf(w);
            if (found < 0) {
                verdict.check(false, what + ": missing (in order) " + w, got.subList(at, Math.min(got.size(), at + 40)));
                return;
            }
            at += found + 1;
        }
    }

    // Modes ----------------------------------------------------------------

    /** The whole-game script from an empty store, judged by its own .expect file's Java-side lines. */
    private static void whole() {
        Player p = load();
        p.start();
        p.play(Player.script("whole_game.script"));
        List<String> want = javaSideLines(Player.script("whole_game.expect"));
        verdict.check(want.size() > 10, "the .expect file has Java-side lines", want);
        inOrder(want, Recorder.timeline(), "the whole game as the desktop program plays it");
        verdict.check(GameHelper.getIntegerForKey("MyMultiLanguageID", -1) == 1, "French chosen");
        verdict.check(GameHelper.getBoolForKey("IsLocalAppLanguage", false), "the choice is remembered");
        verdict.check(GameHelper.getIntegerForKey("levelNoSeq", 0) == 4, "all three phases done");
    }

    /** A second process: the stored language at once, and phase 3 straight from the phase selection. */
    private static void again() {
        Player p = load();
        p.start();
        for (String s : Recorder.settings()) {
            verdict.check(!s.startsWith("IsFirstTime=") && !s.startsWith("levelNoSeq="),
                          "a later launch writes no first-run key", Recorder.settings());
        }
        List<String> calls = Recorder.timeline();
        verdict.check(calls.contains(LANGUAGE + "[1]"), "the launch sends the stored French", calls);
        verdict.check(!calls.contains("CALL GameHelper.getCurrentLanguage ()Ljava/lang/String;"),
                      "the device language is not asked for", calls);
        int mark = mark();
        p.play("wait 5.4\ntap 385 460\nwait 4.5\ntap 198 317\nwait 7.5\n");
        inOrder(Arrays.asList(LANGUAGE + "[1]", SCREEN + "[Mirrowen_HelloWorld]", SCREEN + "[Mirrowen_Level_Screen]",
                              SCREEN + "[Mirrowen_Charcter_cat]"),
                since(mark), "title in French, then phase 3 without a language choice");
        verdict.check(!Recorder.settings().contains("IsLocalAppLanguage=true"), "no language chosen again",
                      Recorder.settings());
        verdict.check(GameHelper.getIntegerForKey("levelNoSeq", 0) == 4, "progress kept");
    }

    private static final float[] PLAY = {385, 460};      // the title's play button
    private static final float[] NOWHERE = {730, 560};   // between the title's pictures

    private static void expectLog(String name, String logLine) {
        System.err.println("CASE " + name + ": " + logLine);
    }

    private static void at(Player.Phase phase, int id, float[] point) {
        player.touch(phase, id, point[0], point[1]);
    }

    private static void input() {
        Player p = load();
        // Before the first surface.
        expectLog("touch before the surface", "nativeTouchesBegin before the first surface: ignored");
        at(Player.Phase.DOWN, 0, PLAY);
        expectLog("key before the surface", "nativeKeyBack before the first surface: ignored");
        p.back();
        p.start();
        p.waitSeconds(5.4);  // the title takes touches
        int title = mark();

        badInputOnTheTitle(p);
        verdict.check(!since(title).contains(SCREEN + "[Mirrowen_Level_Screen]"), "no bad input pressed play",
                      since(title));
        int key = mark();
        p.back();  // after the surface was made again, the key works
        verdict.check(since(key).contains("CALL Mirrowen.getInstance ()Lcom/pelmora/mirrowen/Mirrowen;"),
                      "the return key on the title opens the web view", since(key));

        // A real tap: the phase selection, then phase 1.
        p.play("tap 385 460\nwait 4.5\ntap 204 677\nwait 7.7\n");
        int salon = mark();
        p.back();
        p.frame();
        inOrder(Arrays.asList("CALL Mirrowen.showMore ()Lcom/pelmora/mirrowen/Mirrowen;",
                              SCREEN + "[Mirrowen_Level_Screen]"),
                since(salon), "the return key in the salon pushes the phase selection");

        // The colouring book: one finger paints while another presses the back button.
        p.play("wait 3.0\ntap 581 317\nwait 2\n");
        int book = mark();
        player.touch(Player.Phase.DOWN, 0, 160, 520);  // paints, logging "ccp(POSX*160,POSY*520)"
        p.frame();
        player.touch(Player.Phase.DOWN, 1, 700, 950);
        p.frame();
        player.touch(Player.Phase.MOVE, new int[] {0, 1}, new float[] {300, 700}, new float[] {600, 950});
        p.frame();
        player.touch(Player.Phase.UP, 1, 700, 950);
        p.waitSeconds(1);
        verdict.check(since(book).contains(SCREEN + "[Mirrowen_Level_Screen]"),
                      "the back button taken while the other finger paints", since(book));
        player.touch(Player.Phase.UP, 0, 300, 600);
        p.waitSeconds(3);

        randomTouches(p, 20000);
    }

    private static void badInputOnTheTitle(Player p) {
        float nan = Float.NaN;
        float inf = Float.POSITIVE_INFINITY;
        Player.Phase down = Player.Phase.DOWN, move = Player.Phase.MOVE, up = Player.Phase.UP;

        expectLog("move never down", "touches moved: pointer 7 is not down, ignored");
        at(move, 7, PLAY);
        p.frames(5);
        expectLog("up never down", "touches ended: pointer 8 is not down, ignored");
        at(up, 8, PLAY);
        p.frames(5);
        expectLog("cancel never down", "touches cancelled: pointer 9 is not down, ignored");
        at(Player.Phase.CANCEL, 9, PLAY);
        p.frames(5);
        expectLog("second down", "touches began: pointer 2 is already down: cancelled first");
        at(down, 2, NOWHERE);
        p.frame();
        at(down, 2, NOWHERE);
        p.frame();
        at(up, 2, NOWHERE);
        p.frames(5);
        expectLog("down at NaN", "touches began: pointer 3 is not at a finite position, ignored");
        player.touch(down, 3, nan, PLAY[1]);
        p.frames(5);
        expectLog("move to infinity", "touches moved: pointer 4 is not at a finite position, ignored");
        at(down, 4, NOWHERE);
        player.touch(move, 4, inf, -inf);
        at(up, 4, NOWHERE);
        p.frames(5);
        expectLog("up at NaN", "touches ended: pointer 5 is not at a finite position: ends where it was last seen");
        at(down, 5, NOWHERE);
        player.touch(up, 5, nan, nan);
        at(down, 5, NOWHERE);  // it did end
        at(up, 5, NOWHERE);
        p.frames(5);
        float[] one = {p.viewX(PLAY[0])};
        float[] oneY = {p.viewY(PLAY[1])};
        expectLog("null ids", "nativeTouchesBegin: a null array (ids -1, xs 1, ys 1), ignored");
        p.send(down, null, one, oneY);
        expectLog("null xs", "nativeTouchesMove: a null array (ids 1, xs -1, ys 1), ignored");
        p.send(move, new int[] {0}, null, oneY);
        expectLog("null ys", "nativeTouchesEnd: a null array (ids 1, xs 1, ys -1), ignored");
        p.send(up, new int[] {0}, one, null);
        expectLog("unequal lengths", "nativeTouchesBegin: 2 ids, 1 xs and 1 ys, ignored");
        p.send(down, new int[] {0, 1}, one, oneY);
        p.frames(5);
        int[] many = new int[300];
        float[] xs = new float[300];
        float[] ys = new float[300];
        for (int i = 0; i < 300; i++) {
            many[i] = i;
            xs[i] = one[0];
            ys[i] = oneY[0];
        }
        expectLog("hundreds of pointers", "nativeTouchesBegin: 300 pointers at once (at most 16), ignored");
        p.send(down, many, xs, ys);
        p.frames(5);
        expectLog("no pointers", "touches began: no pointers, ignored");
        p.send(down, new int[0], new float[0], new float[0]);
        expectLog("a pointer given twice", "touches began: pointer 6 is given twice, ignored (1 of 2 pointers ignored)");
        player.touch(down, new int[] {6, 6}, new float[] {NOWHERE[0], PLAY[0]}, new float[] {NOWHERE[1], PLAY[1]});
        at(up, 6, NOWHERE);
        p.frames(5);
        int[] sixteen = Arrays.copyOf(many, 16);
        float[] sx = new float[16];
        float[] sy = new float[16];
        Arrays.fill(sx, NOWHERE[0]);
        Arrays.fill(sy, NOWHERE[1]);
        expectLog("one pointer too many", "touches began: pointer 16 would be one pointer too many, ignored");
        player.touch(down, sixteen, sx, sy);
        at(down, 16, PLAY);
        player.touch(up, sixteen, sx, sy);
        p.frames(5);
        expectLog("surface made again", "touches cancelled: 1 left down when the surface was made again");
        at(down, 0, NOWHERE);
        p.surface(720, 1280);
        p.frame();
        expectLog("up after the surface", "touches ended: pointer 0 is not down, ignored");
        at(up, 0, PLAY);
        p.frames(90);
        expectLog("end", "");
    }

    /** Random fingers over the whole game, the odd stray one among them. */
    private static void randomTouches(Player p, int events) {
        Random random = new Random(23);
        boolean[] down = new boolean[4];
        float[][] at = new float[4][2];
        for (int n = 0; n < events; n++) {
            int id = random.nextInt(4);
            int roll = random.nextInt(1000);
            if (roll < 5) {
                p.back();
            } else if (roll < 8) {
                p.background();
                p.foreground();
            } else if (roll < 20) {
                at(Player.Phase.MOVE, 4 + id, at[id]);  // a pointer never down
            } else if (!down[id]) {
                at[id][0] = random.nextFloat() * 768;
                at[id][1] = random.nextFloat() * 1024;
                at(Player.Phase.DOWN, id, at[id]);
                down[id] = true;
            } else if (roll < 700) {
                List<Integer> ids = new ArrayList<>();
                for (int i = 0; i < 4; i++) {
                    if (!down[i]) continue;
                    at[i][0] += random.nextFloat() * 40 - 20;
                    at[i][1] += random.nextFloat() * 40 - 20;
                    ids.add(i);
                }
                int[] idArray = ids.stream().mapToInt(Integer::intValue).toArray();
                float[] xs = new float[idArray.length];
                float[] ys = new float[idArray.length];
                for (int i = 0; i < idArray.length; i++) {
                    xs[i] = at[idArray[i]][0];
                    ys[i] = at[idArray[i]][1];
                }
                player.touch(Player.Phase.MOVE, idArray, xs, ys);
            } else {
                at(roll < 980 ? Player.Phase.UP : Player.Phase.CANCEL, id, at[id]);
                down[id] = false;
            }
            p.frame();
        }
        for (int i = 0; i < 4; i++) {
            if (down[i]) at(Player.Phase.UP, i, at[i]);
        }
        p.frames(60);
    }

    /** Phase 1 on a store that holds progress and a language while one read method fails. */
    private static void failingStore(String how, String method) {
        GameHelper.setBoolForKey("IsFirstTime", true);
        GameHelper.setIntegerForKey("levelNoSeq", 4);
        GameHelper.setBoolForKey("IsLocalAppLanguage", true);
        GameHelper.setIntegerForKey("MyMultiLanguageID", 6);
        verdict.check(GameHelper.flushSettings(), "progress stored");
        Recorder.clear();
        System.setProperty(how.equals("throw") ? "settings.throw" : "settings.null", method);

        Player p = load();
        p.start();
        p.play(Player.script("phase1.script"));
        AndroidJNI.ScaleMyView("91");  // reads the banner side, writes the ratio and reads it back
        p.frames(40);
        System.clearProperty("settings.throw");
        System.clearProperty("settings.null");

        inOrder(Arrays.asList(SCREEN + "[Mirrowen_Charcter_cat]", SCREEN + "[Mirrowen_Level_Screen]"),
                Recorder.timeline(), "phase 1 played to its hand-over");
        verdict.check(GameHelper.getIntegerForKey("levelNoSeq", 0) >= 4, "progress kept or raised",
                      Recorder.settings());
        verdict.check(GameHelper.getBoolForKey("IsFirstTime", false), "first launch remembered");
        verdict.check(GameHelper.getBoolForKey("IsLocalAppLanguage", false)
                      && GameHelper.getIntegerForKey("MyMultiLanguageID", 0) == 6, "language kept");
    }
}
