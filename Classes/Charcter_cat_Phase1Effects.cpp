// Salon phase-1 effects: the hair pictures of each treatment (blown up, brushed
// down, cut twice, grown twice), the dye, the snip, the end of the shower, the
// foam reset and the completion of a phase-1 tool.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

// Pictures of one side's layers; null leaves a layer as it is.
struct Look {
    const char* hair;
    const char* faceDirt;
    // Many looks leave this null, so the body hair keeps the picture of an earlier treatment.
    const char* bodyHair;
};

void picture(Sprite* sprite, const char* file) {
    if (sprite && file) sprite->setTexture(file);
}

// The flag picks the sprites and not the pictures, so the caller must pass a look of the same
// side.
void showLook(Charcter_cat& c, bool left, const Look& look) {
    picture(left ? c.hairLeft : c.hairRight, look.hair);
    picture(left ? c.faceDirtLeft : c.faceDirtRight, look.faceDirt);
    picture(left ? c.bodyHairLeft : c.bodyHairRight, look.bodyHair);
}

// Blown up by the dryer.
const Look kUpLeft = {"hair_straight_up_medium_left_color12.png", "face_dirt_hair_straight_up_long_left_color.png",
                      "body_hair_hair_straight_up_long_left_color.png"};
// One up look per side serves all stages; cut and growth calls made while the hair is up replace
// it with their own.
const Look kUpRight = {"hair_straight_up_medium_right_color12.png", "face_dirt_hair_straight_up_long_right_color.png",
                       "body_hair_hair_straight_up_long_right_color.png"};

// Brushed down: [side][0 cut pending at stage 1, 1 cut pending later, 2 uncut].
const Look kDown[2][3] = {
    {{"hair_straight_down_medium_left_color1.png", "face_dirt_hair_straight_down_medium_left_color.png",
      "body_hair_hair_straight_down_medium_left_color.png"},
     {"hair_straight_down_short_left_color1.png", "face_dirt_hair_straight_down_short_left_color.png",
      "body_hair_hair_straight_down_short_left_color.png"},
     {"hair_straight_down_long_left_color1.png", "face_dirt_hair_straight_down_long_left_color.png", nullptr}},
    {{"hair_straight_down_medium_right_color.png", "face_dirt_hair_straight_down_medium_right_color.png", nullptr},
     {"hair_straight_down_short_right_color1.png", "face_dirt_hair_straight_down_short_right_color.png", nullptr},
     {"hair_straight_down_long_right_color.png", "face_dirt_hair_straight_down_medium_right_color.png", nullptr}},
};

// Cuts and growths: [side][0 hair down, 1 hair up].
const Look kFirstCut[2][2] = {
    {{"hair_straight_down_medium_left_color1.png", "face_dirt_hair_straight_down_short_left_color.png", nullptr},
     {"hair_straight_up_medium_left_color12.png", "face_dirt_hair_straight_up_short_left_color.png", nullptr}},
    {{"hair_straight_down_medium_right_color.png", "face_dirt_hair_straight_down_short_right_color.png", nullptr},
     {"hair_straight_up_medium_right_color12.png", "face_dirt_hair_straight_up_short_right_color.png", nullptr}},
};
// The second index comes from hairUpLeft or hairUpRight, so a cut changes the length and keeps the
// hair up or down.
const Look kSecondCut[2][2] = {
    {{"hair_straight_down_short_left_color1.png", "face_dirt_hair_straight_down_short_left_color.png", nullptr},
     {"hair_straight_up_short_left_color1.png", "face_dirt_hair_straight_up_short_left_color.png", nullptr}},
    {{"hair_straight_down_short_right_color1.png", "face_dirt_hair_straight_down_short_right_color.png", nullptr},
     {"hair_straight_up_short_right_color1.png", "face_dirt_hair_straight_up_short_right_color.png", nullptr}},
};
// Hair pictures match those of the first cut, as both are medium length; the faceDirt layer is
// what differs.
const Look kFirstGrowth[2][2] = {
    {{"hair_straight_down_medium_left_color1.png", "face_dirt_hair_straight_down_long_left_color.png", nullptr},
     {"hair_straight_up_medium_left_color12.png", "face_dirt_hair_straight_up_long_left_color.png", nullptr}},
    {{"hair_straight_down_medium_right_color.png", "face_dirt_hair_straight_down_medium_right_color.png", nullptr},
     {"hair_straight_up_medium_right_color12.png", "face_dirt_hair_straight_up_long_right_color.png", nullptr}},
};
const Look kSecondGrowth[2][2] = {
    {{"hair_straight_down_long_left_color1.png", "face_dirt_hair_straight_down_long_left_color.png", nullptr},
     {"hair_straight_up_long_left_color1.png", "face_dirt_hair_straight_up_long_left_color.png", nullptr}},
    {{"hair_straight_down_long_right_color.png", "face_dirt_hair_straight_down_long_right_color.png", nullptr},
     {"hair_straight_up_long_right_color1.png", "face_dirt_hair_straight_up_long_right_color.png", nullptr}},
};

// Hair colour palette by strip tag 1..16.
const Color3B kHairPalette[Charcter_cat::kColorSamples + 1] = {
    {},
    {207, 172, 0},   {240, 136, 72},  {240, 131, 123}, {208, 87, 160}, {190, 156, 91},  {95, 70, 46},
    {240, 115, 176}, {135, 181, 173}, {226, 138, 130}, {101, 57, 48},  {148, 190, 174}, {135, 172, 244},
    {180, 134, 190}, {160, 125, 193}, {121, 192, 189}, {114, 184, 234},
};

// Marks the action so that pulse() can find it among others on the same node.
constexpr int kPulseTag = 901;  // the dryer's and the shower's pulse

// Endless pulse to 0.9 of the design scale and back, 1 s each way; a node that
// already pulses keeps its pulse (pulses asked for again would pile up).
void pulse(Node* node) {
    if (!node || node->getActionByTag(kPulseTag)) return;
    const float ds = DesignScale();
    Action* beat = RepeatForever::create(Sequence::create(ScaleTo::create(1, 0.9f * ds), ScaleTo::create(1, ds)));
    beat->setTag(kPulseTag);
    node->runAction(beat);
}

}  // namespace

void Charcter_cat::Hair_up_Left(float) {
    // Cuts and growths read this flag later to choose their up or down pictures, so it must agree
    // with what is shown.
    hairUpLeft = true;
    showLook(*this, true, kUpLeft);
}

void Charcter_cat::Hair_up_right(float) {
    hairUpRight = true;
    showLook(*this, false, kUpRight);
}

void Charcter_cat::hair_brush_action_Left(float) {
    hairUpLeft = false;
    int shown = 2;
    // With a cut pending, stage 1 shows the medium look and another stage the short one; with none
    // pending the long look is shown. Clearing the flag means a further brushing shows the long
    // look unless a new cut is pending.
    if (cutPendingLeft == 1) {
        cutPendingLeft = 0;
        shown = cutStageLeft == 1 ? 0 : 1;
    }
    showLook(*this, true, kDown[0][shown]);
}

void Charcter_cat::hair_brush_action_right(float) {
    hairUpRight = false;
    int shown = 2;
    if (cutPendingRight == 1) {
        cutPendingRight = 0;
        shown = cutStageRight == 1 ? 0 : 1;
    }
    showLook(*this, false, kDown[1][shown]);
}

void Charcter_cat::brush_tool_complete(float) {
    if (!brushCounted) {
        ++p1StepCount;
        brushCounted = true;
    }
    hairUpLeft = false;
    salon::playEffect("hair brush.mp3");
    // Both sides are brushed down, whichever was worked on, and pending cuts on both are consumed.
    hair_brush_action_Left();
    hair_brush_action_right();
}

void Charcter_cat::hair_cut_frist(float) {
    // Left wins when both sides are flagged; with neither, nothing changes and no stage advances.
    if (cutSideLeft) {
        showLook(*this, true, kFirstCut[0][hairUpLeft ? 1 : 0]);
        ++cutStageLeft;
    } else if (cutSideRight) {
        // Hair that is up with brushDoneRight at 1 keeps its picture, but the stage below still
        // advances.
        if (!hairUpRight || brushDoneRight != 1) showLook(*this, false, kFirstCut[1][hairUpRight ? 1 : 0]);
        ++cutStageRight;
    }
}

void Charcter_cat::hair_cut_second(float) {
    if (cutSideLeft) {
        showLook(*this, true, kSecondCut[0][hairUpLeft ? 1 : 0]);
        ++cutStageLeft;
    } else if (cutSideRight) {
        // Set here by the right side's cut alone; spry_hair_second puts it back to 1 once both
        // sides have grown.
        hairCutStage = 2;
        showLook(*this, false, kSecondCut[1][hairUpRight ? 1 : 0]);
        ++cutStageRight;
    }
}

void Charcter_cat::Scissor_action(float) {
    // A call made while a snip is running is dropped, so animations do not overlap.
    if (scissorsBusy) return;
    scissorsBusy = true;
    salon::playEffect("Scissor hair cut.mp3");
    keepScissorsAnimation(Animation::create(salon::snipFrames(), 0.1f));
    if (!scissors || !scissorsAnimation) {
        // Without this release the early return would leave later snips blocked.
        scissorsBusy = false;
        return;
    }
    // The callback holds a raw this, so the action must not outlive the cat.
    scissors->runAction(
        Sequence::create(Animate::create(scissorsAnimation), CallFunc::create([this] { scisor_on(); })));
}

void Charcter_cat::spry_hair_frist(float) {
    if (sprayDoneLeft && sprayTargetLeft == 1) {
        showLook(*this, true, kFirstGrowth[0][hairUpLeft ? 1 : 0]);
        // Assigned, not incremented like the cut stages, so repeating the spray keeps the stage at
        // 1.
        growStageLeft = 1;
    } else if (sprayDoneRight && sprayTargetRight == 1) {
        showLook(*this, false, kFirstGrowth[1][hairUpRight ? 1 : 0]);
        growStageRight = 1;
    }
}

void Charcter_cat::spry_hair_second(float) {
    if (sprayDoneLeft) {
        showLook(*this, true, kSecondGrowth[0][hairUpLeft ? 1 : 0]);
        growStageLeft = 2;
    } else if (sprayDoneRight) {
        showLook(*this, false, kSecondGrowth[1][hairUpRight ? 1 : 0]);
        growStageRight = 2;
    }
    // A call grows one side, so this first becomes true on the call that completes the second of
    // them.
    if (growStageLeft == 2 && growStageRight == 2) hairCutStage = 1;
}

void Charcter_cat::Phase1_change_hair(Ref* sender) {
    salon::playEffect("tap button.mp3");
    // An ignored pick still makes the tap sound. While this gate is closed a tap cannot change
    // chosenItemTag, which matters because the dye reads it about 2 s later.
    if (!pickupReady) return;
    chosenItemTag = salon::tagOf(sender);
    pickupReady = false;
    // Counted from the tap, the stroke starts at 0.1 s, the dye lands at 2.1 s and completion
    // follows at 3.1 s, so start_touch comes last at 4.1 s.
    scheduleOnce(&Charcter_cat::start_touch, 4.1f);
    // If the layer itself has a running action, no stroke or dye follows; the tag is kept all the
    // same.
    if (getNumberOfRunningActions() == 0) scheduleOnce(&Charcter_cat::Phase1_move_brush, 0.1f);
}

void Charcter_cat::Phase1_move_brush(float) {
    // One stroke sprite serves every pick; it waits scaled to 0 in between.
    if (!applierStroke) {
        applierStroke = Sprite::create("aplaer.png");
        if (applierStroke) addChild(applierStroke, 200);
    }
    if (Sprite* stroke = applierStroke) {
        stroke->stopAllActions();
        // Touch coordinates are used as they are, while the design points below go through P().
        stroke->setPosition(touchBeganX, touchBeganY);
        stroke->setScale(POSX(), POSY());
        stroke->setRotation(-180);
        auto strokes = [](Vec2 a, Vec2 b) {
            return Repeat::create(Sequence::create(MoveTo::create(0.5f, a), MoveTo::create(0.3f, b)), 5);
        };
        if (colorChosenLeft && colorTargetLeft == 1) {
            stroke->runAction(strokes(P(200, 850), P(80, 950)));
        } else if (colorChosenRight && colorTargetRight == 1) {
            stroke->runAction(strokes(P(550, 850), P(610, 850)));
        }
        // Runs beside the strokes: five rounds of 0.8 s last 4 s, but the sprite is scaled to 0
        // after 2 s, so the rest passes unseen.
        stroke->runAction(Sequence::create(DelayTime::create(2), ScaleTo::create(0, 0)));
    } else {
        engine::log("Charcter_cat: picture aplaer.png could not be made, skipped");
    }
    // Scheduled outside the sprite check, so the dye and the completion still happen when the
    // picture could not be made.
    scheduleOnce(&Charcter_cat::tool_completion_plast, 3);
    scheduleOnce(&Charcter_cat::Phase1_Set_color_to_Hair, 2);
}

void Charcter_cat::Phase1_Set_color_to_Hair(float) {
    engine::log("set_ear_color :: %d ", chosenItemTag);
    const bool left = colorChosenLeft && colorTargetLeft == 1;
    const bool right = !left && colorChosenRight && colorTargetRight == 1;
    // A tag outside 1..kColorSamples has no palette entry, so the hair keeps its colour.
    if (chosenItemTag >= 1 && chosenItemTag <= kColorSamples && (left || right)) {
        // The lice panel's frame of that side is tinted too, so it matches the hair when the panel
        // opens.
        for (Sprite* hair : {left ? hairLeft : hairRight, left ? licePanelFrameLeft : licePanelFrameRight,
                             left ? bodyHairLeft : bodyHairRight}) {
            if (hair) hair->setColor(kHairPalette[chosenItemTag]);
        }
    }
    if (left) {
        hairColorLeft = chosenItemTag;
        hairColoredLeft = 1;
        engine::log("Left_hair Set color :%d", hairColorLeft);
    } else {
        hairColorRight = chosenItemTag;
        hairColoredRight = 1;
        engine::log("Right_hair Set color :%d", hairColorRight);
    }
    salon::zOrder(colorBox, 0);
}

void Charcter_cat::shower_off(float) {
    toolBusy = false;
    showerLock = false;
    // The first shower sets both hair colours to 1; once the flag is 0, later showers leave the
    // colours alone.
    if (firstShower == 1) {
        firstShower = 0;
        hairColorLeft = 1;
        hairColorRight = 1;
    }
    Show_Panel();
    pulse(dryer);
    salon::stopAllEffects();
    bubblesOut = true;
    salon::show(showerParticle, false);
    setKeypadEnabled(true);
    for (int i = 1; i <= 49; ++i) {
        salon::setOpacity(shampooFoamLeft[i], 0);
        salon::setOpacity(shampooFoamRight[i], 0);
    }
    for (int i = 1; i <= kDropSlots; ++i) {
        salon::setOpacity(bubblesLeft[i], 255);
        salon::setOpacity(bubblesRight[i], 255);
    }
    showerState = 0;
    scheduleOnce(&Charcter_cat::tool_completion_plast, 0.1f);
}

void Charcter_cat::Reser_ShopBubble(float) {
    for (int i = 1; i <= kFoamReactive; ++i) {
        foamAppliedLeft[i] = false;
        foamAppliedRight[i] = false;
    }
    struct Side {
        Sprite** spots;
        const Vec2* homes;
        bool* popped;
    };
    // One table row per side lets the same loop reset both; the pointers refer to the members, so
    // writes to popped reach them.
    const Side sides[] = {{shampooFoamLeft, shampooFoamPositionsLeft, bubblePoppedLeft},
                          {shampooFoamRight, shampooFoamPositionsRight, bubblePoppedRight}};
    for (const Side& side : sides) {
        for (int i = 1; i <= kFoamReactive; ++i) {
            if (Sprite* spot = side.spots[i]) {
                spot->setPosition(12000, 12000);
                // The spot waits at 12000 until this zero-time move runs on the next action
                // update.
                spot->runAction(MoveTo::create(0, side.homes[i]));
                spot->setOpacity(0);
            }
            side.popped[i] = false;
        }
    }
    shampooDone = false;
    salon::percent(p1ProgressBar, 0);
    // Amounts and counts go back together with the per-spot flags; otherwise they would no longer
    // agree.
    foamAmountLeft = 0;
    foamAmountRight = 0;
    bubblePopCountLeft = 0;
    bubblePopCountRight = 0;
}

void Charcter_cat::tool_completion_plast(float) {
    firstToolDone = true;
    showerTapped = false;
    dryerNearlyDone = false;
    salon::viewPannel();
    salon::show(soapParticle, false);
    // The shampoo bottle goes back to its place whichever tool has finished.
    salon::place(shampooBottle, P(709, 471));
    salon::zOrder(shampooBottle, 5);
    shampooInHand = false;
    salon::stopAllEffects();
    toolCompletionParticle.reset(completionParticle(Vec2(385, 844), 10));
    if (progressBarMode == 2) {
        salon::show(p1ProgressBar, false);
        salon::show(p1ProgressBarBack, false);
        // Completion can be reached repeatedly in this mode; pulse() ignores a shower that already
        // pulses.
        pulse(shower);
        scheduleOnce(&Charcter_cat::before_shower_sound, 2);
    }
}
