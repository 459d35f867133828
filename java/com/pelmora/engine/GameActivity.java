package com.pelmora.engine;

import com.pelmora.test.Recorder;

/** Stand-in for the engine's activity. */
public class GameActivity {
    public static void showInterstitialAd() {
        Recorder.record("GameActivity", "showInterstitialAd", "()V");
    }
}
