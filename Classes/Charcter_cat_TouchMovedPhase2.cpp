// Salon finger-move, phase 2: the ear tint brush, the curler and the straightener
// on the cat, the shelf clipper that opens the nail popup for a paw, and the
// cutting of that paw's nails inside the popup.
#include <initializer_list>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

using C = Charcter_cat;

using salon::kParkPoint;
// The home, popup and backdrop points are passed through P() where they are used; kPopupClipperAt
// is placed as it stands.
const Vec2 kClipperHome(555, 141);
const Vec2 kPopupAt(387, 528);
const Vec2 kPopupAway(387, 2528);
const Vec2 kBackdropAt(87, 528);
const Vec2 kBackdropAway(387, 2500);
const Vec2 kPopupClipperAt(129, 137);  // in the popup
// Nails count from 1, so entry 0 is a filler.
constexpr float kNailCutX[C::kNails + 1] = {0, 259, 399, 499, 599};
constexpr float kNailCutY = 308;
constexpr float kTopFlightY = -1020;
constexpr float kBottomFlightY = -1000;

// One paw's nails on the cat and its cutting record.
struct Paw {
    Sprite** tops;
    Sprite** bottoms;
    // These references and pointers lead to the cat's own fields, so a change made through a Paw
    // lasts after the Paw is gone.
    int& topsCut;
    int& bottomsCut;
    int* topsList;
    // The list lengths are separate from the cut counters: finishPaw zeroes the counters, while
    // the lists keep what openNailPopup needs to hide nails already cut.
    int& topsCount;
    int* bottomsList;
    int& bottomsCount;
    // Set when a nail's bottom piece has been touched; the top piece cannot be cut before that.
    bool* bottomHit;
    bool* topCut;
    bool* bottomCut;
    Vec2 clipperOffset;  // popup clipper picture from the popup point
    Vec2 bladeOffset;
    const char* cuttingLine;
};

// Paw 1 is the left paw, any other the right one.
Paw pawOf(C& c, int paw) {
    if (paw == 1) {
        return {c.pawNailTopsLeft,      c.pawNailBottomsLeft,      c.leftPawTopsCut,   c.leftPawBottomsCut,
                c.leftPawTopsCutList,   c.leftPawTopsCutCount,     c.leftPawBottomsCutList,
                c.leftPawBottomsCutCount, c.popupBottomHitLeft,    c.nailTopCutLeft,   c.nailBottomCutLeft,
                Vec2(-60, 60),          Vec2(-150, 50),            "nail_cutter 222222"};
    }
    return {c.pawNailTopsRight,      c.pawNailBottomsRight,      c.rightPawTopsCut,   c.rightPawBottomsCut,
            c.rightPawTopsCutList,   c.rightPawTopsCutCount,     c.rightPawBottomsCutList,
            c.rightPawBottomsCutCount, c.popupBottomHitRight,    c.nailTopCutRight,   c.nailBottomCutRight,
            Vec2(-100, 100),         Vec2(-150, 30),             "nail_cutter 333333333"};
}

void appendCut(int* list, int& count, int nail) {
    // A full list drops the entry, so count never passes the capacity through this function.
    if (count < C::kCutListCapacity) list[count++] = nail;
}

// Guards the popup arrays, as the numbers read back from the cut lists are used as indexes.
bool isNail(int n) { return n >= 1 && n <= C::kNails; }

// The styler's sound zone (the same for curler and straightener).
bool inSoundZone(const Vec2& p) { return p.x > 133 && p.x < 658 && p.y > 250 && p.y < 953; }

void stopVoice(C& c) { AudioEngine::instance().stopEffect(static_cast<unsigned>(c.voiceSoundId)); }

void earBrushHome(C& c) {
    salon::place(c.earTintBrush, P(90, 186));
    if (c.earTintBrush) c.earTintBrush->setRotation(0);
}

// Carries the tint brush turned by 50 degrees. Reaching a side's area ends the drag, opens the
// colour list and sends the brush home upright.
void dragEarBrush(C& c, const Vec2& p) {
    salon::place(c.applier, kParkPoint);
    if (c.earTintBrush) {
        c.earTintBrush->setRotation(50);
        c.earTintBrush->setZOrder(100);
        c.earTintBrush->setPosition(p + P(-50, 50));
    }
    c.eyesHeld = false;
    if (salon::overlaps(c.earTintBrush, c.earIndicationLeft)) {
        c.p2ToolInHand = false;
        c.create_scrollview1();
        c.earChosenLeft = 1;
        earBrushHome(c);
    }
    // A hit on the left has already moved the brush home, so this second test sees it there and
    // not under the finger.
    if (salon::overlaps(c.earTintBrush, c.hairAreaRight)) {
        c.p2ToolInHand = false;
        c.create_scrollview1();
        c.earChosenLeft = 0;
        c.earChosenRight = 1;
        earBrushHome(c);
    }
}

// A styler follows the finger (its icon parked, the voice line cut, the eyes
// free) and asks for its sound while in the sound zone.
void followWithStyler(C& c, Sprite* tool, int z, const Vec2& where, Sprite* icon, void (C::*sound)(float),
                      float soundDelay, const Vec2& p) {
    salon::zOrder(tool, z);
    salon::place(tool, where);
    salon::place(icon, kParkPoint);
    stopVoice(c);
    c.eyesHeld = false;
    if (inSoundZone(p)) c.scheduleOnce(sound, soundDelay);
}

// Moves the curler and schedules a curl for a side it touches, provided that side's style is
// pending and it is not curled yet.
void dragCurler(C& c, const Vec2& p) {
    followWithStyler(c, c.curler, 100, p + P(-30, 50), c.curlerIcon, &Charcter_cat::p2_curveSound, 0.3f, p);
    // Both curl states must be non-zero to stop here; one finished side still leaves the other
    // open.
    if (c.curlStateRight != 0 && c.curlStateLeft != 0) return;
    engine::log("5............");
    if (salon::overlaps(c.curler, c.hairAreaRight) && c.stylePendingRight == 1 && !c.curledRight) {
        c.scheduleOnce(&Charcter_cat::Hair_RightCurly, 0.2f);
    }
    if (salon::overlaps(c.curler, c.hairAreaLeft) && c.stylePendingLeft == 1 && !c.curledLeft) {
        c.scheduleOnce(&Charcter_cat::Hair_LeftCurly, 0.2f);
    }
}

// The reverse of the curler: it acts on pending sides that are curled, and only if at least one
// side has style 2.
void dragStraightener(C& c, const Vec2& p) {
    followWithStyler(c, c.straightener, 150, p + Vec2(-10, 80), c.straightenerIcon, &Charcter_cat::startFaceSound,
                     0.5f, p);
    if (c.hairStyleLeft != 2 && c.hairStyleRight != 2) return;
    const bool onLeft = salon::overlaps(c.straightener, c.hairAreaLeft);
    const bool onRight = salon::overlaps(c.straightener, c.hairAreaRight);
    if (!onLeft && !onRight) return;
    c.scheduleOnce(&Charcter_cat::animation_forstraighterner, 0.2f);
    // Two separate tests, so a straightener lying across both areas can straighten both sides in
    // one move.
    if (onLeft && c.stylePendingLeft == 1 && c.curledLeft) c.Hair_Left_Stright();
    if (onRight && c.stylePendingRight == 1 && c.curledRight) c.Hair_Right_Stright();
}

// The popup drops in with paw 1 (left) or 2 (right), its cut pieces hidden.
void openNailPopup(C& c, int paw) {
    c.popupOpen = true;
    salon::place(c.nailClipper, kParkPoint);
    c.toolTouchEnabled = false;
    // State 2 closes the shelf clipper branch of phase2TouchMoved, which asks for state 1.
    c.clipperState = 2;
    c.Hide_Panel();
    // cutPopupNails returns while this is set, so the move that opens the popup cannot also cut a
    // nail.
    c.popupJustOpened = true;

    salon::zOrder(c.nailClipperIcon, 0);
    salon::place(c.nailClipperIcon, P(kClipperHome));
    c.nailPopupShown = true;
    c.p2ToolInHand = true;

    salon::place(c.nailPopupBackdrop, P(kBackdropAt));
    salon::place(c.nailPopup, P(kPopupAt));
    if (paw == 1) engine::log("nail cutter 111111");

    salon::place(c.popupClipperIcon, kPopupClipperAt);
    salon::place(c.nailClipper, kParkPoint);

    Paw p = pawOf(c, paw);
    // Each top already cut is worth a quarter: two in the list show 50 percent. A count outside 0
    // to 3 leaves the bar as it is.
    if (p.topsCount >= 0 && p.topsCount <= 3) salon::percent(c.nailProgressBar, 25.0f * p.topsCount);

    // Both paws share the popup's nail pictures, so they are all shown first and then hidden again
    // from this paw's lists.
    for (int i = 1; i <= C::kNails; ++i) {
        if (c.popupNailTops[i]) c.popupNailTops[i]->setScale(1);
        if (c.popupNailBottoms[i]) c.popupNailBottoms[i]->setScale(1);
    }
    for (int k = 0; k < p.topsCount; ++k) {
        const int n = p.topsList[k];
        if (!isNail(n)) continue;
        if (c.popupNailTops[n]) c.popupNailTops[n]->setScale(0);
        // A cut top takes its bottom piece with it; the second list covers nails that have lost
        // just the bottom.
        if (c.popupNailBottoms[n]) c.popupNailBottoms[n]->setScale(0);
    }
    for (int k = 0; k < p.bottomsCount; ++k) {
        const int n = p.bottomsList[k];
        if (isNail(n) && c.popupNailBottoms[n]) c.popupNailBottoms[n]->setScale(0);
    }

    c.openPopupPaw = paw;
    c.Hide_Panel();
}

// True when the shelf clipper reached a paw's nail and opened the popup.
bool dragShelfClipper(C& c, const Vec2& p) {
    c.eyesHeld = false;
    salon::zOrder(c.nailClipperIcon, 100);
    salon::place(c.nailClipperIcon, p + P(0, 80));
    // clipperHitRect was taken before this call moved the icon, so the test uses the icon's place
    // from before this move.
    for (int i = 1; i <= C::kNails; ++i) {
        if (salon::overlaps(c.pawNailTopsLeft[i], c.clipperHitRect)) {
            openNailPopup(c, 1);
            return true;
        }
        if (salon::overlaps(c.pawNailTopsRight[i], c.clipperHitRect)) {
            openNailPopup(c, 2);
            return true;
        }
    }
    return false;
}

// A cut piece jumps and flies off the popup.
void flyOff(Sprite* piece, float toY) {
    // The jump and the flight last half a second each. During that second the piece has a running
    // action, which cutPopupNails uses to tell that it is already flying.
    salon::run(piece, Sequence::create(JumpBy::create(0.5f, Vec2(0, 0), 20, 1),
                                       MoveTo::create(0.5f, Vec2(500, toY))));
}

void pressClipper(C& c) {
    if (c.nailClipper) c.nailClipper->setTexture("phase2_imge_nail_cut_press2.png");
}

}  // namespace

// Refreshes the clipper's hit rectangle, drags the one tool whose state is 1, then offers the
// popup point to the nail cutting.
void Charcter_cat::phase2TouchMoved(const Vec2& location) {
    if (popupOpen) {
        salon::tabtool();
        salon::setOpacity(checkBoard, 150);
    }
    // The layer-space point is converted as if it were a world point: the
    // layer's own squash acts twice, and the popup offsets are set for that.
    const Vec2 popupPoint = nailPopup ? nailPopup->convertToNodeSpace(location) : location;
    engine::log("ccp(POSX*%3.0f,POSY*%3.0f)", location.x, location.y);
    if (nailClipperIcon) clipperHitRect = salon::fromCentreOf(nailClipperIcon, 50, 50);

    if (earBrushState == 1 && p2ToolInHand) {
        dragEarBrush(*this, location);
    } else if (curlerState == 1 && p2ToolInHand) {
        dragCurler(*this, location);
    } else if (straightenerState == 1 && p2ToolInHand && straightenerHeld) {
        dragStraightener(*this, location);
    } else if (clipperState == 1 && !clipperFinished && p2ToolInHand) {
        // Once the popup has opened the rest of the move is dropped.
        if (dragShelfClipper(*this, location)) return;
    }

    // Reached whichever tool was dragged; the guards at its top decide whether there is anything
    // to cut.
    cutPopupNails(popupPoint);
}

// Moves the clipper and its blade probe by the paw's offsets and cuts what the probe touches. A
// nail goes in two parts, bottom then top, and the fourth top ends the paw.
void Charcter_cat::cutPopupNails(const Vec2& point) {
    if ((openPopupPaw != 1 && openPopupPaw != 2) || popupJustOpened || !popupClipperHeld) return;
    const int paw = openPopupPaw;
    Paw p = pawOf(*this, paw);

    salon::place(popupClipperIcon, kParkPoint);
    salon::place(nailClipper, point + p.clipperOffset);
    salon::place(clipperBladeProbe, point + p.bladeOffset);
    engine::log("%s", p.cuttingLine);

    for (int i = 1; i <= kNails; ++i) {
        Sprite* bottom = popupNailBottoms[i];
        Sprite* top = popupNailTops[i];
        // The bottom piece is recorded on its first touch even if it is moving; the sound, flight
        // and count need it to be at rest.
        if (salon::overlaps(clipperBladeProbe, bottom) && !p.bottomHit[i]) {
            appendCut(p.bottomsList, p.bottomsCount, i);
            p.bottomCut[i] = true;
            p.bottomHit[i] = true;
            if (bottom->numberOfRunningActions() == 0) {
                pressClipper(*this);
                salon::playEffect("neil cutter.mp3");
                flyOff(bottom, kBottomFlightY);
                ++p.bottomsCut;
                layerParticle("phase2_Nail_cut_Particle.plist", Vec2(kNailCutX[i], kNailCutY));
            }
            scheduleOnce(&Charcter_cat::nailchange, 0.2f);
        }
        // The flag may have been set a few lines above, so a probe over both pieces can cut them
        // in the same move.
        if (salon::overlaps(clipperBladeProbe, top) && p.bottomHit[i]) {
            // A top already in flight is skipped, so it is listed and counted once for that
            // flight.
            if (top->numberOfRunningActions() == 0) {
                appendCut(p.topsList, p.topsCount, i);
                p.topCut[i] = true;
                salon::playEffect("neil cutter.mp3");
                pressClipper(*this);
                flyOff(top, kTopFlightY);
                ++p.topsCut;
                scheduleOnce(&Charcter_cat::nail_timer, 0.1f);
                layerParticle("phase2_Nail_cut_Particle.plist", Vec2(kNailCutX[i], kNailCutY));
                flyOff(bottom, kBottomFlightY);
            }
            scheduleOnce(&Charcter_cat::nailchange, 0.2f);
        }
        // topsCut is not reset when the popup opens, so tops cut in an earlier visit still count
        // towards the four.
        if (p.topsCut == 4) {
            finishPaw(paw);
            return;
        }
    }
}

// Closes the popup for a finished paw, counts the paw and clears its cut counters. The cut lists
// are left as they are.
void Charcter_cat::finishPaw(int paw) {
    Paw p = pawOf(*this, paw);
    Show_Panel();
    popupOpen = false;
    toolTouchEnabled = true;

    // The test is for exactly 2, so the clipper's step is marked when the second paw is finished.
    if (++pawsDone == 2) {
        salon::setOpacity(nailClipperIcon, 150);
        if (!nailsCounted) {
            nailsCounted = true;
            ++p2StepCount;
        }
        markStepDone(8);
    }
    // Stops cutPopupNails at once, although the popup stays in place for another 0.6 seconds.
    openPopupPaw = 0;
    nailPopupShown = false;

    // The zero-length move makes the popup jump away after the delay instead of sliding.
    salon::run(nailPopup, Sequence::create(DelayTime::create(0.6f), MoveTo::create(0, P(kPopupAway))));
    salon::run(nailPopupBackdrop, Sequence::create(DelayTime::create(0.6f), MoveTo::create(0, P(kBackdropAway))));

    for (int i = 1; i <= kNails; ++i) {
        for (Node* piece : {static_cast<Node*>(p.bottoms[i]), static_cast<Node*>(p.tops[i]),
                            static_cast<Node*>(popupNailTops[i]), static_cast<Node*>(popupNailBottoms[i])}) {
            // The cat's own nails are parked along with the popup's, which keeps the shelf clipper
            // from touching this paw's nails and opening its popup again.
            salon::place(piece, kParkPoint);
        }
    }

    p.topsCut = 0;
    p.bottomsCut = 0;
    scheduleOnce(&Charcter_cat::reset_nail, 2.3f);

    layerParticle("Tool_Completion_Particle.plist", Vec2(450, 500));
    scheduleOnce(&Charcter_cat::Appriciation_sound, 0.1f);
    salon::playEffect("particle 2.mp3");
}

ParticleSystem* Charcter_cat::layerParticle(const char* plist, Vec2 point) {
    return burst(plist, 40, point, ScaleKind::Pair);
}
