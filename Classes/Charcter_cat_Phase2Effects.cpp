// Salon phase-2 effects: the blush brush's flight and the ear tint, curling and
// straightening a side of the hair, the straightener's frames and the ribbon.
#include <string>
#include <vector>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;
using salon::tagOf;

namespace {

using C = Charcter_cat;

using salon::kParkPoint;

// Ear colour of strip tags 1..16 (entry 0 unused).
const Color3B kEarPalette[C::kStripItems + 1] = {
    {},
    {255, 153, 153}, {255, 153, 153}, {255, 153, 255}, {255, 255, 204},
    {153, 0, 0},     {255, 0, 0},     {153, 255, 255}, {255, 153, 153},
    {102, 51, 0},    {153, 255, 153}, {153, 153, 253}, {255, 204, 255},
    {178, 102, 255}, {102, 255, 255}, {102, 178, 255}, {255, 255, 0},
};

// The blush brush's path to one ear and the tint that follows it.
struct EarStroke {
    // Design units: strokeEarBrush multiplies it by POSY() before adding it to touchBeganY, which
    // is already a layer position.
    float startLift;  // added to the finger-down y
    Vec2 strokes[3];
    void (C::*tint)(float);
    // Counted from the start of the flight, which lasts 1.0 + 0.2 + 3 * 0.7 = 3.3 s. The last
    // stroke runs from 2.6 s to 3.3 s, so a tint at 3.0 s or 2.8 s lands during it. Change the
    // stroke times and these delays together.
    float tintDelay;
};
const EarStroke kLeftEar = {0, {{223, 793}, {210, 990}, {320, 865}}, &C::Set_color_to_Hair, 3.0f};
const EarStroke kRightEar = {20, {{480, 910}, {600, 1000}, {603, 795}}, &C::Set_color_to_Hairright, 2.8f};

// What tintEar needs for one ear. The overlay is a pointer to member, so the constant row holds no
// sprite and is resolved on the salon object at the moment of tinting.
struct EarTint {
    Sprite* C::*overlay;
    Vec2 particleAt;
    Vec2 brushAt;
};
const EarTint kLeftTint = {&C::earTintLeft, {200, 800}, {90, 986}};
const EarTint kRightTint = {&C::earTintRight, {550, 800}, {90, 186}};

// One row per styling method.
struct StyleRow {
    bool curl;
    bool right;
    // Both rows of a style point at the same flag, so curling adds one step to p2StepCount and not
    // one for each side.
    bool C::*counted;
    int checkMark;
    const char* hair;
    const char* faceDirt;
    const char* bodyDirt;
    const char* bodyHair;
    // Progress bar percentage below which the styling plays as the first half.
    float threshold;
    float duration;
    Vec2 particleAt;
    float praiseDelay;
};
// These values index kStyles directly, so the enumerators and the rows must stay in the same
// order.
enum StyleIndex { kRightCurly, kLeftCurly, kRightStraight, kLeftStraight };
const StyleRow kStyles[] = {
    {true, true, &C::curlCounted, 7, "hair_curly_up_medium_right_color.png",
     "face_dirt_hair_curly_up_medium_right_color.png", "body_dirt_hair_curly_up_medium_right_color.png",
     "body_hair_hair_curly_up_medium_right_color.png", 10, 0.5f, {579, 700}, 0.1f},
    {true, false, &C::curlCounted, 7, "hair_curly_up_medium_left_color1.png",
     "face_dirt_hair_curly_up_medium_left_color.png", "body_dirt_hair_hair_curly_up_medium_left_color.png",
     "body_hair_hair_curly_up_medium_left_color.png", 10, 0.5f, {140, 816}, 0.2f},
    {false, true, &C::straightCounted, 6, "hair_straight_up_long_right_color1.png",
     "face_dirt_hair_straight_up_medium_right_color.png", "body_dirt_hair_straight_up_medium_right_color.png",
     "body_hair_straight_up_medium_right_color.png", 5, 0.5f, {600, 700}, 0.1f},
    {false, false, &C::straightCounted, 6, "hair_straight_up_long_left_color1.png",
     "face_dirt_hair_straight_up_medium_left_color.png", "body_dirt_hair_straight_up_medium_left_color.png",
     "body_hair_straight_up_medium_left_color.png", 10, 1.0f, {200, 710}, 0.1f},
};

void setPicture(Sprite* sprite, const char* file) {
    if (sprite) sprite->setTexture(file);
}

// The tapped strip item shrinks and bounces back.
void pulse(Node* item) {
    // ScaleTo targets are absolute: the item goes to 0.8 in 0.2 s and ends at 1.0 after another
    // 0.5 s, whatever scale it had at the tap.
    salon::run(item, Sequence::create(EaseBackIn::create(ScaleTo::create(0.2f, 0.8f)),
                                      EaseBounceOut::create(ScaleTo::create(0.5f, 1.0f))));
}

// Must pass before a tag is used as an index. The palette is indexed by the tag itself, the strip
// arrays by tag - 1, so tag 0 would read slot -1 there.
bool isStripTag(int tag) { return tag >= 1 && tag <= C::kStripItems; }

}  // namespace

// Ear tint ------------------------------------------------------------------------

void Charcter_cat::change_hair(Ref* sender) {
    // Stored even while a stroke is running. The colour is looked up only when tintEar fires, so a
    // second tap during the flight changes the tint that lands.
    chosenItemTag = tagOf(sender);
    salon::playEffect("tap button.mp3");
    if (isStripTag(chosenItemTag)) pulse(p2StripItems[chosenItemTag - 1]);

    // The left ear wins if both are chosen, and the right one is not tried while the left is busy.
    // earBrushBusy holds back further strokes until tintEar clears it.
    if (earChosenLeft == 1) {
        if (earBrushBusy == 0) {
            earBrushBusy = 1;
            scheduleOnce(&Charcter_cat::move_brush, 0.1f);
            earTintedLeft = true;
        }
    } else if (earChosenRight == 1 && earBrushBusy == 0) {
        earBrushBusy = 1;
        scheduleOnce(&Charcter_cat::move_brushright, 0.1f);
        earTintedRight = true;
    }
    salon::playEffect("Other button.mp3");
}

void Charcter_cat::move_brush(float) { strokeEarBrush(false); }

void Charcter_cat::move_brushright(float) { strokeEarBrush(true); }

// Flies the applier over one ear and schedules the tint by time, not by the end of the action. The
// tint therefore still comes when there is no applier.
void Charcter_cat::strokeEarBrush(bool right) {
    const EarStroke& ear = right ? kRightEar : kLeftEar;
    const float ds = DesignScale();
    if (applier) {
        // Starts from the last finger-down point, which ccTouchesBegan stores in layer
        // coordinates; only the lift needs scaling.
        const Vec2 start(touchBeganX, touchBeganY + ear.startLift * POSY());
        applier->runAction(Sequence::create(
            MoveTo::create(1.0f, start), ScaleTo::create(0.2f, ds),
            MoveTo::create(0.7f, P(ear.strokes[0])),
            MoveTo::create(0.7f, P(ear.strokes[1])),
            MoveTo::create(0.7f, P(ear.strokes[2]))));
    }
    // The resting brush is put away while the applier plays its part; SEtbrushposition brings it
    // back to (90, 186).
    salon::place(earTintBrush, kParkPoint);
    scheduleOnce(ear.tint, ear.tintDelay);
    // Squashes the applier for the first move only. The ScaleTo takes its start value when its
    // turn comes at 1.0 s and restores the full scale by 1.2 s.
    if (applier) applier->setScaleY(0.5f * ds);
}

void Charcter_cat::Set_color_to_Hair(float) { tintEar(false); }

void Charcter_cat::Set_color_to_Hairright(float) { tintEar(true); }

void Charcter_cat::tintEar(bool right) {
    const EarTint& ear = right ? kRightTint : kLeftTint;
    ++earTintCount;
    // Both ears must be tinted for the step. Two strokes on the left ear give a count of 2, but
    // earTintedRight is still false and nothing is counted. earTintCounted keeps a later tint from
    // adding the step again.
    if (earTintCount > 1 && !earTintCounted && earTintedLeft && earTintedRight) {
        earTintCounted = true;
        ++p2StepCount;
        markStepDone(5);
    }
    // Released before the colour check, so an unknown tag cannot leave change_hair locked.
    earBrushBusy = 0;
    Sprite* overlay = this->*ear.overlay;
    if (isStripTag(chosenItemTag)) {
        if (overlay) overlay->setColor(kEarPalette[chosenItemTag]);
    } else {
        engine::log("Charcter_cat: no ear colour %d, ear left as it is", chosenItemTag);
    }
    ParticleSystem* particle = completionParticle(ear.particleAt, 40);
    if (!right) earTintParticle.reset(particle);
    scheduleOnce(&Charcter_cat::Appriciation_sound, 0.2f);
    salon::place(applier, P(ear.brushAt));
    scheduleOnce(&Charcter_cat::SEtbrushposition, 0.1f);
}

void Charcter_cat::SEtbrushposition(float) {
    // The last stroke is still running: stopped, or it would carry the brush back.
    salon::stop(applier);
    salon::place(applier, kParkPoint);
    salon::place(earTintBrush, P(90, 186));
}

// Curls and straightening ------------------------------------------------------------

void Charcter_cat::Hair_RightCurly(float) { styleHair(kRightCurly); }
void Charcter_cat::Hair_LeftCurly(float) { styleHair(kLeftCurly); }
void Charcter_cat::Hair_Right_Stright(float) { styleHair(kRightStraight); }
void Charcter_cat::Hair_Left_Stright(float) { styleHair(kLeftStraight); }

// Styles one side of the hair from its kStyles row: step bookkeeping first, then the four
// pictures, the bar and the state flags. The index is not range checked, so pass StyleIndex values
// only.
void Charcter_cat::styleHair(int index) {
    const StyleRow& row = kStyles[index];
    (row.right ? curledRight : curledLeft) = row.curl;

    // The first call raises styleHalfDone, the second clears it and marks the step. The flag is
    // shared by all four rows, so the row that runs second decides which check mark is set.
    if (styleHalfDone) {
        markStepDone(row.checkMark);
        if (!(this->*row.counted)) {
            this->*row.counted = true;
            ++p2StepCount;
        }
        styleHalfDone = 0;
    } else {
        styleHalfDone = 1;
    }

    setPicture(row.right ? hairRight : hairLeft, row.hair);
    setPicture(row.right ? faceDirtRight : faceDirtLeft, row.faceDirt);
    setPicture(row.right ? bodyDirtRight : bodyDirtLeft, row.bodyDirt);
    setPicture(row.right ? bodyHairRight : bodyHairLeft, row.bodyHair);

    // Read before the bar's new action starts. With a threshold of 10, a bar at 0 runs from 0.1 to
    // 50, and a bar standing at 50 runs on to 100.
    const bool firstHalf = salon::percentOf(p2ProgressBar) < row.threshold;
    if (p2ProgressBar) {
        p2ProgressBar->runAction(firstHalf ? ProgressFromTo::create(row.duration, 0.1f, 50)
                                           : ProgressFromTo::create(row.duration, 50, 100));
    }
    // For the right curl the bar overrides the toggle above: below the threshold the style is half
    // done, otherwise it is finished.
    if (index == kRightCurly) styleHalfDone = firstHalf ? 1 : 0;
    if (index == kLeftCurly && !firstHalf && earTintRight) {
        burst("Tool_Completion.plist", 40, earTintRight->getPosition(), ScaleKind::Pair, kRawPosition);
    }

    (row.right ? stylePendingRight : stylePendingLeft) = 2;
    (row.right ? curlStateRight : curlStateLeft) = row.curl ? 2 : 0;
    (row.right ? hairStyleRight : hairStyleLeft) = row.curl ? 2 : 1;

    completionParticle(row.particleAt, 40);
    scheduleOnce(&Charcter_cat::Appriciation_sound, row.praiseDelay);
}

void Charcter_cat::animation_forstraighterner(float) {
    if (!straightener) return;
    std::vector<std::string> frames;
    // Frames 00 to 04 at 0.09 s each make one pass of 0.45 s.
    for (int i = 0; i <= 4; ++i) frames.push_back(engine::format("phase2_straightener_0%d.png", i));
    straightener->runAction(Animate::create(Animation::create(frames, 0.09f)));
}

// Ribbon ----------------------------------------------------------------------------

void Charcter_cat::change_Ribin(Ref* sender) {
    // Has to come before the tap sound, which it would otherwise cut off.
    salon::stopAllEffects();
    chosenItemTag = tagOf(sender);
    salon::playEffect("tap button.mp3");
    if (!ribbonFirstPick) {
        ribbonFirstPick = true;
        ribbonPickPending = true;
    }
    engine::log("ietm is %d", chosenItemTag);
    const bool known = isStripTag(chosenItemTag);
    if (known) pulse(p2StripItems[chosenItemTag - 1]);
    salon::run(ribbonHint, Sequence::create(DelayTime::create(0.2f), MoveTo::create(0, P(1365, 640))));
    markStepDone(9);

    // Null for an unknown tag, so the single menu check below also guards the texture name.
    Menu* menu = known ? p2StripMenus[chosenItemTag - 1] : nullptr;
    // A ribbon still flying is left alone: a second tap within its 0.5 s flight pulses the item
    // but does not change the ribbon.
    if (ribbonOnCat && ribbonOnCat->numberOfRunningActions() == 0) {
        if (menu) {
            // Set before the MoveTo, which starts from the current position, so the ribbon flies
            // from the tapped item to the cat.
            ribbonOnCat->setPosition(menu->getPosition());
            ribbonOnCat->setTexture(engine::format("phase2_Character_ribbon0%d.png", chosenItemTag));
            ribbonOnCat->runAction(MoveTo::create(0.5f, P(365, 870)));
        } else {
            engine::log("Charcter_cat: no ribbon %d, the worn one stays", chosenItemTag);
        }
    }
    completionParticle(Vec2(400, 800), 40);

    // Used up by the first pick that finds it set, so further picks bring no praise until it is
    // set to 1 again.
    if (praiseAllowed == 1) {
        praiseAllowed = 0;
        scheduleOnce(&Charcter_cat::Appriciation_sound, 0.1f);
    }
}
