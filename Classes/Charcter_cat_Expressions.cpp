// Salon: the cat's faces (blink, happy, sad, chewing) and the eyes that follow
// the finger.
#include <string>
#include <vector>

#include "Charcter_cat.h"

using namespace engine;

namespace {

// Frame runs: file pattern and the frame numbers in order.
std::vector<std::string> frames(const char* pattern, const std::vector<int>& numbers) {
    std::vector<std::string> files;
    for (int n : numbers) files.push_back(engine::format(pattern, n));
    return files;
}

// Both ends are included and either direction works: run(1, 10) gives ten numbers, run(9, 1) gives
// nine, counting down.
std::vector<int> run(int from, int to) {
    std::vector<int> numbers;
    const int step = from <= to ? 1 : -1;
    // Stopping one step past the end keeps the end itself in; equal ends give one number.
    for (int n = from; n != to + step; n += step) numbers.push_back(n);
    return numbers;
}

// Loads the frames' pictures as it is called: callers make their animations
// one statement each, so the pictures load in a fixed order.
Animate* animate(const char* pattern, const std::vector<int>& numbers, float delay) {
    // The delay is per frame, so four frames at 0.1 last 0.4 s.
    return Animate::create(Animation::create(frames(pattern, numbers), delay));
}

constexpr const char* kLidLeft = "char1_eye_ani_L_%d.png";
constexpr const char* kLidRight = "char1_eye_ani_R_%d.png";
constexpr const char* kLips = "char1_lips_%d.png";
constexpr const char* kChewLips = "Phase3_char1_lips_%d.png";
// Frame 14 of the lips, where the smile and the frown both start.
constexpr const char* kNeutralLips = "char1_lips_14.png";

// Runs one action per eyelid, built for that eyelid's frame pattern.
template <class Make>
void onEyelids(Sprite* left, Sprite* right, Make make) {
    // The maker is called once per eyelid because an action can run on only one node at a time.
    if (left) left->runAction(make(kLidLeft));
    if (right) right->runAction(make(kLidRight));
}

}  // namespace

void Charcter_cat::EyeBlink(float) {
    std::vector<int> blink = run(1, 10);
    // Opening starts at 9 so that the closed frame 10 isn't shown twice: 19 frames, about 1.7 s.
    const std::vector<int> open = run(9, 1);
    blink.insert(blink.end(), open.begin(), open.end());
    onEyelids(eyelidLeft, eyelidRight, [&](const char* lid) { return animate(lid, blink, 0.09f); });
}

void Charcter_cat::Ease_Happy(float) {
    if (lips) {
        // Stops any running lip animation, which would otherwise keep swapping frames against the
        // new one; the neutral picture then replaces whatever frame it stopped on.
        lips->stopAllActions();
        lips->setTexture(kNeutralLips);
        Animate* relax = animate(kLips, {17, 16, 15, 14}, 0.1f);
        Animate* smile = animate(kLips, {14, 15, 16, 17}, 0.1f);
        // Made first but played last: 0.5 wait, 0.4 smile, 1.0 hold, 0.4 relax, 2.3 s in all.
        lips->runAction(Sequence::create(DelayTime::create(0.5f), smile, DelayTime::create(1.0f), relax));
    }
    onEyelids(eyelidLeft, eyelidRight, [](const char* lid) {
        Animate* open = animate(lid, run(9, 1), 0.01f);
        Animate* close = animate(lid, run(1, 10), 0.01f);
        return Sequence::create(DelayTime::create(0.5f), close, DelayTime::create(0.5f), open);
    });
}

void Charcter_cat::Sad_Expression(float) {
    catSad = true;
    if (lips) {
        lips->stopAllActions();
        lips->setTexture(kNeutralLips);
        Animate* sulk = animate(kLips, {7, 6, 5}, 0.1f);
        Animate* frown = animate(kLips, {14, 11, 12}, 0.05f);
        lips->runAction(Sequence::create(frown, DelayTime::create(1.0f), sulk));
    }
    onEyelids(eyelidLeft, eyelidRight, [](const char* lid) {
        Animate* hold = animate(lid, {7}, 0.05f);
        Animate* droop = animate(lid, run(1, 7), 0.05f);
        return Sequence::create(droop, DelayTime::create(1.6f), hold);
    });
    if (catRoot) {
        // Ends at exactly 1.0, so it takes 1.0 as catRoot's resting scale.
        catRoot->runAction(Sequence::create(ScaleTo::create(0.4f, 0.99f, 0.98f), ScaleTo::create(2.0f, 1.0f, 1.0f)));
    }
}

void Charcter_cat::eatingLipsExpression(float) {
    if (lips) lips->runAction(animate(kChewLips, {15, 16, 15, 16, 15, 16, 17}, 0.1f));
    // Chewing takes 7 * 0.1 = 0.7 s, so the smile, which stops the lips' actions, starts just
    // after it.
    scheduleOnce(&Charcter_cat::Ease_Happy, 0.8f);
}

void Charcter_cat::eyesFollow(const Vec2& touch) {
    if (eyesHeld) return;
    // Measured from the fixed home, not the current position, so repeated touches don't add up. At
    // a factor of 0.02, a touch 200 units to the right shifts the eye by 4.
    if (eyeballLeft) eyeballLeft->setPosition(eyeballHomeLeft + (touch - eyeballHomeLeft) * eyeFollowFactor);
    if (eyeballRight) eyeballRight->setPosition(eyeballHomeRight + (touch - eyeballHomeRight) * eyeFollowFactor);
}

void Charcter_cat::eyesHome() {
    if (eyeballLeft) {
        // Ends an earlier return move, so two don't pull on the same eye.
        eyeballLeft->stopAllActions();
        eyeballLeft->runAction(MoveTo::create(0.2f, eyeballHomeLeft));
    }
    if (eyeballRight) {
        eyeballRight->stopAllActions();
        eyeballRight->runAction(MoveTo::create(0.2f, eyeballHomeRight));
    }
}
