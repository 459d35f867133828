// Salon: opening line, voice prompts, praise, small sound calls and the
// completion particle.
#include <cstddef>
#include <cstdint>

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

// Each sound in these methods goes through this helper, apart from gatedVoicePrompt, which calls
// the audio engine directly because it needs the effect id.
void play(const char* file) { AudioEngine::instance().playEffect(file); }

// Plays `file` only while `flag` is clear, then sets it.
template <class Flag>
void playOnce(Flag& flag, const char* file) {
    // Being a template, this accepts a bool or an integer flag; a nonzero value counts as already
    // played. The flag stays set here, so replaying a prompt needs its owner to clear it.
    if (flag) return;
    flag = 1;
    play(file);
}

const char* const kPhase2Praise[] = {"beautiful .mp3", "good .mp3",           "great .mp3",
                                     "it's lovely .mp3", "so nice of you .mp3", "nice choice .mp3"};
const char* const kPhase3Praise[] = {"Phase3_looks cool.mp3",  "Phase3_beautiful .mp3", "Phase3_suitable .mp3",
                                     "Phase3_wonderful .mp3",  "Phase3_fantastic .mp3", "Phase3_excellent .mp3",
                                     "Phase3_weldone .mp3"};
const char* const kFoodPraise[] = {"yummy .mp3", "Phase3_delicious .mp3", "Phase3_delightful .mp3"};

// N is deduced from the array, so adding a line to a praise table widens the draw with no other
// edit. The unsigned remainder stays within 0 to N - 1: a draw of 10 over the seven phase-3 lines
// gives index 3.
template <std::size_t N>
const char* pick(const char* const (&lines)[N], uint32_t draw) {
    return lines[draw % N];
}

}  // namespace

void Charcter_cat::Phase_Starting_Sound(float) { play("aw the kitty is so dirty can you clean her.mp3"); }

// Phase-1 prompts, once per phase-1 start each.
void Charcter_cat::before_sampoo_sound(float) { playOnce(shampooVoicePlayed, "apply the shampoo .mp3"); }
void Charcter_cat::before_shower_sound(float) { playOnce(showerVoicePlayed, "tap on the shower .mp3"); }
void Charcter_cat::before_hair_drayer_sound(float) {
    playOnce(dryerVoicePlayed, "now dry her hair with the dryer .mp3");
}
void Charcter_cat::before_comb_sound(float) { playOnce(combVoicePlayed, "tap the comb .mp3"); }
void Charcter_cat::take_cessior_sound(float) {
    playOnce(scissorsVoicePlayed, "take the scissor and cut the kitty's hair .mp3");
}
void Charcter_cat::before_spray_sound(float) { playOnce(sprayVoicePlayed, "prinkle the spray to grow her hair .mp3"); }
void Charcter_cat::before_color_sound(float) { playOnce(colorVoicePlayed, "now color the hair .mp3"); }
void Charcter_cat::before_hair_comb_sound(float) {
    // Runs before the flag test, so a repeat call still silences the playing effects although it
    // starts no prompt.
    AudioEngine::instance().stopAllEffects();
    playOnce(brushVoicePlayed, "now comb her hair properly .mp3");
}

// Drops the request and returns 0 while the gate is closed. Otherwise it closes the gate even if
// onceFlag is already set; that case plays nothing, returns 0 and still holds back other prompts
// for reopenDelay. A null onceFlag means the prompt may repeat.
unsigned Charcter_cat::gatedVoicePrompt(const char* file, float reopenDelay, bool* onceFlag) {
    if (voiceGate != 1) return 0;
    voiceGate = 0;
    unsigned id = 0;
    if (!onceFlag || !*onceFlag) {
        if (onceFlag) *onceFlag = true;
        id = AudioEngine::instance().playEffect(file);
    }
    // The gate reopens through this callback; without it, later prompts would be dropped at the
    // first test.
    scheduleOnce(&Charcter_cat::set_issoundvar, reopenDelay);
    return id;
}

void Charcter_cat::set_issoundvar(float) { voiceGate = 1; }

void Charcter_cat::sound_var_tap(float) { praiseAllowed = 1; }

void Charcter_cat::Appriciation_sound(float) {
    play("Partical.mp3");
    long n = Random::lrand48() % 6;
    // The remainder keeps the sign of the dividend in C++, so a negative draw is moved into range:
    // -4 becomes 2.
    if (n < 0) n += 6;
    play(kPhase2Praise[n]);
    // Allows praise again a second from now; this method doesn't clear praiseAllowed itself.
    scheduleOnce(&Charcter_cat::sound_var_tap, 1.0f);
}

void Charcter_cat::General_Appresiation(float) { play(pick(kPhase3Praise, Random::arc4random())); }

void Charcter_cat::Food_Appresiation(float) { play(pick(kFoodPraise, Random::arc4random())); }

void Charcter_cat::Stop_Sound(float) { AudioEngine::instance().stopAllEffects(); }

void Charcter_cat::Drop_Water_Sound(float) { play("Phase3_water drops.mp3"); }

void Charcter_cat::p2_curveSound(float) {
    // Silent only when both sides have reached state 2; with one side still different the sound
    // plays.
    if (curlStateRight == 2 && curlStateLeft == 2) return;
    play("straighter.mp3");
}

void Charcter_cat::startFaceSound(float) {
    if (hairStyleLeft == 1 && hairStyleRight == 1) return;
    play("straighter.mp3");
}

ParticleSystem* Charcter_cat::completionParticle(Vec2 at, int z) {
    ParticleSystem* particle = burst("Tool_Completion.plist", z, at, ScaleKind::Pair);
    play("particle 2.mp3");
    return particle;
}
