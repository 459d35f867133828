// Salon finger-move, phase 1: the brush, colour applicator, scissors, grow spray
// and comb drags, their zones, counters and the finish of each tool's step.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

constexpr int kBrushStep = 0;
constexpr int kHaircutStep = 1;
constexpr int kSprayStep = 2;

// Particle tint of the brush and scissors by hair colour 1..16.
const Color4F kHairParticleTints[Charcter_cat::kColorSamples + 1] = {
    {},
    {0.96f, 0.78f, 0.18f, 1}, {0.82f, 0.35f, 0.16f, 1}, {1, 0, 0, 1},          {0.7f, 0.15f, 0.45f, 1},
    {0.56f, 0.39f, 0.17f, 1}, {0.21f, 0.12f, 0.08f, 1}, {0.8f, 0.25f, 0.45f, 1}, {0.15f, 0.38f, 0.35f, 1},
    {0.84f, 0.38f, 0.36f, 1}, {0.33f, 0.16f, 0.004f, 1}, {0.49f, 0.69f, 0.3f, 1}, {0.08f, 0.29f, 0.55f, 1},
    {0.51f, 0.28f, 0.51f, 1}, {0.33f, 0.18f, 0.43f, 1}, {0.24f, 0.6f, 0.6f, 1},  {0.39f, 0.76f, 0.92f, 1},
};

// The brush and scissors particle, tinted for a side's hair colour, at `where`.
// A colour outside 1..16 leaves the particle as it was.
void showHairParticle(Charcter_cat& c, int colour, const Vec2& where) {
    // Entry 0 of the tint table is an empty filler, so the colour number indexes the table
    // directly once it is in range.
    if (!c.hairCutParticle || colour < 1 || colour > Charcter_cat::kColorSamples) return;
    c.hairCutParticle->setStartColor(kHairParticleTints[colour]);
    c.hairCutParticle->setEndColor(kHairParticleTints[colour]);
    c.hairCutParticle->setVisible(true);
    c.hairCutParticle->setPosition(where);
}

void setBar(Charcter_cat& c, int value) { salon::percent(c.p1ProgressBar, static_cast<float>(value)); }

// brushSoundOn tells whether brushSoundId belongs to a running loop, so a second call does
// nothing.
void stopBrushSound(Charcter_cat& c) {
    if (!c.brushSoundOn) return;
    c.brushSoundOn = false;
    AudioEngine::instance().stopEffect(static_cast<unsigned>(c.brushSoundId));
}

// Counts brush moves over the two hair zones into one bar. The brush is carried 90 above the
// finger, and the zones are tested against the brush, not the finger.
void brushDrag(Charcter_cat& c, const Vec2& p) {
    salon::place(c.hairBrush, Vec2(p.x, p.y + 90));
    // Hidden on each move and shown again below only inside a zone, so the particle goes out as
    // soon as the brush leaves the hair.
    salon::show(c.hairCutParticle, false);

    const bool left = salon::overlaps(c.hairBrush, Rect(106, 500, 139, 350));
    // The left zone wins if the brush touches both, so one move feeds one side.
    const bool right = !left && salon::overlaps(c.hairBrush, Rect(560, 500, 200, 250));
    if (left || right) {
        salon::show(c.brushIndicationLeft, false);
        salon::show(c.brushIndicationRight, false);
        // The sound loops, so it is started on entering a zone and not again on each move inside
        // it.
        if (!c.brushSoundOn) {
            c.brushSoundOn = true;
            c.brushSoundId = static_cast<int>(salon::playEffect("hair brush.mp3", true));
        }
        showHairParticle(c, left ? c.hairColorLeft : c.hairColorRight, Vec2(p.x, p.y + 150));
        int& count = left ? c.brushCountLeft : c.brushCountRight;
        // Counting goes on while the value is at most 50, so the test for exactly 50 below is met
        // once per side: the next move makes 51.
        if (count <= 50) {
            ++count;
            setBar(c, c.brushCountLeft + c.brushCountRight);
            if (count == 50) {
                (left ? c.brushDoneLeft : c.brushDoneRight) = 1;
                // This flag lets the dryer drag call its drying step for the brushed hair.
                c.dryingEnabled = 1;
                c.hairCutStage = 1;
                if (left) {
                    // Clearing this opens the left drying point again, which dryBrushedHair
                    // ignores while the hair is up.
                    c.hairUpLeft = false;
                    c.hair_brush_action_Left();
                } else {
                    c.hair_brush_action_right();
                }
            }
        }
    } else {
        stopBrushSound(c);
    }

    // The bar holds the sum of both sides, for example 50 and 50. The finish below empties it and
    // drops the brush, so it runs once for a full bar.
    if (salon::percentOf(c.p1ProgressBar) != 100) return;
    c.Show_Panel();
    salon::place(c.hairBrush, P(100, 133));
    salon::show(c.hairBrush, false);
    salon::show(c.hairBrushIcon, true);
    c.hairBrushInHand = false;
    salon::show(c.hairCutParticle, false);
    salon::setOpacity(c.scissorsIcon, 255);
    salon::setOpacity(c.sprayTool, 150);
    c.hairCutStage = 1;
    // Later moves no longer reach brushDrag, so its leave-the-zone branch could not stop the loop.
    stopBrushSound(c);
    c.markStepDone(kBrushStep);
    c.haircutDone = false;
    // The scissors step starts from empty counters and stage 0 on both sides.
    c.snipCountLeft = 0;
    c.snipCountRight = 0;
    c.cutStageLeft = 0;
    c.cutStageRight = 0;
    c.dryingEnabled = 1;
    setBar(c, 0);
    c.scheduleOnce(&Charcter_cat::tool_completion_plast, 2.0f);
    salon::place(c.p1ProgressBarBack, Vec2(12000, 12000));
    c.brushDone = true;
    c.brush_tool_complete();
}

// Carries the applicator until its picture covers one of two points, then puts it away and opens
// the colour list for that side.
void applierDrag(Charcter_cat& c, const Vec2& p) {
    salon::place(c.applier, Vec2(p.x + 20, p.y - 100));
    const bool left = salon::contains(c.applier, P(243, 850));
    if (!left && !salon::contains(c.applier, P(560, 849))) return;

    c.eyesHeld = true;
    salon::viewPannel();
    salon::show(c.colorIndicationLeft, false);
    salon::show(c.colorIndicationRight, false);
    salon::zOrder(c.colorBox, 0);
    salon::show(c.colorBox, true);
    // Scale 0 hides the applicator while the colour list is up.
    if (c.applier) c.applier->setScale(0);
    salon::place(c.applier, P(563, 165));
    c.create_scrollview();
    (left ? c.colorChosenLeft : c.colorChosenRight) = true;
    // The target flags name exactly one side. The chosen flag set just above is only raised, so a
    // side chosen earlier stays marked.
    c.colorTargetLeft = left ? 1 : 0;
    c.colorTargetRight = left ? 0 : 1;
    c.applierInHand = false;
}

// One side's scissors zones, 50 by 200 from their lower-left corners.
bool inCutZone(const Charcter_cat& c, const Vec2& a, const Vec2& b) {
    return salon::overlaps(c.scissors, Rect(a.x, a.y, 50, 200)) || salon::overlaps(c.scissors, Rect(b.x, b.y, 50, 200));
}

// One scissors move over a side's hair. From the 40th snip the side's stage picks which delayed
// cut is scheduled; this function reads the stage but does not advance it.
void snip(Charcter_cat& c, bool left, const Vec2& p) {
    salon::show(c.scissorsIndicationLeft, false);
    salon::show(c.scissorsIndicationRight, false);
    const Vec2 particleAt(p.x, p.y + 150);
    showHairParticle(c, left ? c.hairColorLeft : c.hairColorRight, particleAt);
    c.Scissor_action();
    int& count = left ? c.snipCountLeft : c.snipCountRight;
    // The count stops at 50, so from a zero start two full sides bring the bar to 100.
    if (count != 50) {
        ++count;
        setBar(c, c.snipCountLeft + c.snipCountRight);
    }
    if (count < 40) return;

    // Set before the cut is scheduled, so the side flags already match the side being cut.
    c.cutSideLeft = left;
    c.cutSideRight = !left;
    switch (left ? c.cutStageLeft : c.cutStageRight) {
        case 0:
            (left ? c.cutPendingLeft : c.cutPendingRight) = 1;
            c.scheduleOnce(&Charcter_cat::hair_cut_frist, 1.0f);
            break;
        case 1:
            salon::show(c.hairCutParticle, true);
            salon::place(c.hairCutParticle, particleAt);
            c.Scissor_action();
            c.scheduleOnce(&Charcter_cat::hair_cut_second, 1.0f);
            break;
        default: break;
    }
}

// Snips on the side whose zones the scissors touch and finishes the haircut from the bar value.
// The left zones are tested first.
void scissorsDrag(Charcter_cat& c, const Vec2& p) {
    salon::place(c.scissors, Vec2(p.x, p.y + 90));
    salon::place(c.hairCutParticle, Vec2(p.x, p.y + 90));
    salon::show(c.hairCutParticle, false);

    if (c.hairCutStage != 3) {
        if (inCutZone(c, Vec2(151, 807), Vec2(153, 639))) {
            snip(c, true, p);
        } else if (inCutZone(c, Vec2(636, 828), Vec2(616, 638))) {
            snip(c, false, p);
        }
        // Both sides at stage 2 move the cut to stage 3, and further moves then clear the side
        // flags instead of snipping.
        if (c.cutStageLeft == 2 && c.cutStageRight == 2) c.hairCutStage = 3;
    } else {
        c.cutSideLeft = false;
        c.cutSideRight = false;
    }

    const float bar = salon::percentOf(c.p1ProgressBar);
    // Exactly 95 finishes, for example 50 and 45, and so does 98 or more; 94, 96 and 97 return
    // here.
    if (bar != 95 && bar < 98) return;
    c.scheduleOnce(&Charcter_cat::Ease_Happy, 0.1f);
    salon::show(c.scissorsIcon, true);
    if (c.scissors) c.scissors->setScale(0);
    salon::place(c.scissors, P(407, 130));
    c.haircutDone = true;
    salon::parkBar(c);
    // The spray starts at zero. spraySide relies on this, as it adds 2 and compares with exactly
    // 50.
    c.sprayAmountLeft = 0;
    c.sprayAmountRight = 0;
    c.growStageLeft = 0;
    c.growStageRight = 0;
    salon::setOpacity(c.scissorsIcon, 150);
    salon::setOpacity(c.sprayTool, 255);
    setBar(c, 0);
    c.scheduleOnce(&Charcter_cat::tool_completion_plast, 1.0f);
    // The haircut can be played again after the spray, so the flag keeps p1StepCount from rising a
    // second time.
    if (!c.scissorsCounted) {
        c.scissorsCounted = true;
        ++c.p1StepCount;
    }
    c.markStepDone(kHaircutStep);
}

// Fills one side by 2 per move, so 25 moves from zero reach 50. Then it makes this side the only
// target and calls the growth for its stage.
void spraySide(Charcter_cat& c, bool left) {
    salon::show(c.sprayIndicationLeft, false);
    salon::show(c.sprayIndicationRight, false);
    salon::show(c.sprayParticle, true);
    int& amount = left ? c.sprayAmountLeft : c.sprayAmountRight;
    // The test is for equality, so the amount has to start even; an odd value would step from 49
    // to 51 and miss it.
    if (amount != 50) {
        amount += 2;
        setBar(c, c.sprayAmountLeft + c.sprayAmountRight);
    }
    if (amount != 50) return;

    c.sprayTargetLeft = left ? 1 : 0;
    c.sprayTargetRight = left ? 0 : 1;
    (left ? c.sprayDoneRight : c.sprayDoneLeft) = false;
    (left ? c.sprayDoneLeft : c.sprayDoneRight) = true;
    switch (left ? c.growStageLeft : c.growStageRight) {
        case 0: c.spry_hair_frist(); break;
        case 1: c.spry_hair_second(); break;
        default: break;
    }
}

// Sprays while the can covers a side's point and sprayEnabled is 1. The step ends when both sides
// are full, 50 and 50.
void sprayDrag(Charcter_cat& c, const Vec2& p) {
    salon::show(c.sprayParticle, true);
    salon::place(c.sprayTool, Vec2(p.x, p.y + 70));
    if (c.sprayEnabled == 1 && salon::contains(c.sprayTool, P(201, 834))) {
        spraySide(c, true);
    } else if (c.sprayEnabled == 1 && salon::contains(c.sprayTool, P(602, 717))) {
        spraySide(c, false);
    }

    if (salon::percentOf(c.p1ProgressBar) != 100) return;
    salon::zOrder(c.sprayTool, 10);
    salon::place(c.sprayTool, P(255, 166));
    salon::show(c.sprayParticle, false);
    c.sprayInHand = false;
    c.haircutDone = false;
    // The pointers are stopped before being scaled to 0, so a running action cannot scale them up
    // again.
    for (Node* point : {c.sprayPointIndicationLeft, c.sprayPointIndicationRight}) {
        salon::stop(point);
        if (point) point->setScale(0);
    }
    salon::stopAllEffects();
    salon::parkBar(c);
    // With the snip counts and cut stages back at 0 and hairCutStage at 1, the grown hair can be
    // cut from the start.
    c.snipCountLeft = 0;
    c.snipCountRight = 0;
    c.Show_Panel();
    salon::setOpacity(c.scissorsIcon, 255);
    salon::setOpacity(c.sprayTool, 150);
    setBar(c, 0);
    c.hairCutStage = 1;
    c.cutStageLeft = 0;
    c.cutStageRight = 0;
    if (!c.sprayCounted) {
        c.sprayCounted = true;
        ++c.p1StepCount;
    }
    c.scheduleOnce(&Charcter_cat::tool_completion_plast, 1.0f);
    c.markStepDone(kSprayStep);
    c.haircutDone = false;
}

void combDrag(Charcter_cat& c, const Vec2& p) {
    salon::place(c.comb, Vec2(p.x, p.y + 150));
    if (!salon::contains(c.comb, P(416, 862))) return;
    salon::show(c.combIndication, false);
    // Dropping the comb ends the drag, so comb_movement is scheduled once and the finger no longer
    // moves the comb.
    c.combInHand = false;
    c.scheduleOnce(&Charcter_cat::comb_movement, 0);
}

}  // namespace

// Sends the move to the first held tool in this order, so two tools flagged at once do not both
// follow the finger.
void Charcter_cat::phase1TouchMoved(const Vec2& location) {
    if (popupOpen) salon::tabtool();
    if (hairBrushInHand) {
        brushDrag(*this, location);
    } else if (applierInHand) {
        applierDrag(*this, location);
    } else if (scissorsInHand) {
        scissorsDrag(*this, location);
    } else if (sprayInHand) {
        sprayDrag(*this, location);
    } else if (combInHand) {
        combDrag(*this, location);
    }
}
