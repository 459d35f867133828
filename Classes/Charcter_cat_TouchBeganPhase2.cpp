// Salon finger-down, phase 2: the ear tint brush, the strip panel's done area,
// the curler, the straightener, the ribbon box and the nail clipper, the close
// of the strip by a touch outside it, and the clipper inside the nail popup.
#include <initializer_list>

#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

using C = Charcter_cat;

// Offers a finger-down to one pick routine after another until one reports that it took the touch;
// what none takes goes to touchOutside, which may close the strip. The chain is skipped while the
// nail popup is shown or a tool is in hand. The ear brush, stylers and clipper set p2ToolInHand,
// whereas the ribbon box does not, so touches keep reaching the chain while its strip is open.
// These values index p2ToolEnabled, so their numbers must match that array's slots.
enum P2Tool { kEarBrush = 0, kStraightener = 1, kCurler = 2, kClipper = 3, kRibbonBox = 4 };

using salon::kParkPoint;

void hidePanelPicture(C& c) {
    // Affects only the panel and its children. The strip's menus sit on the salon layer and are
    // not hidden by this; the strip builders set the scale again.
    if (c.p2ColorPanel) c.p2ColorPanel->setScale(0);
}

void showBubble(C& c, const char* picture) {
    if (!c.stylerBubble) return;
    c.stylerBubble->setTexture(picture);
    c.stylerBubble->setVisible(true);
}

// The styling bar at the top, showing the half that is already done.
void showStylingBar(C& c) {
    salon::place(c.p2ProgressBarBack, P(400, 850));
    salon::place(c.p2ProgressBar, P(400, 850));
    salon::percent(c.p2ProgressBar, c.styleHalfDone == 1 ? 50 : 0);
}

void keepVoiceId(C& c, unsigned id) {
    // An id of 0 leaves the earlier voice id in place.
    if (id) c.voiceSoundId = static_cast<int>(id);
}

bool pickEarBrush(C& c, const Vec2& touch) {
    if (!salon::contains(c.earTintBrush, touch) || !c.p2ToolEnabled[kEarBrush]) return false;
    salon::tabtool();
    salon::playEffect("tap button.mp3");
    salon::zOrder(c.earTintBrush, 10);
    salon::show(c.earIndicationLeft, true);
    salon::show(c.earIndicationRight, true);
    hidePanelPicture(c);
    c.earBrushState = 1;
    c.p2ToolInHand = true;
    c.eyesHeld = true;
    salon::show(c.stylerBubble, false);
    // Spoken once per phase visit, since Phase2_Action clears the flag.
    if (!c.earTintVoicePlayed) {
        c.earTintVoicePlayed = true;
        salon::playEffect("takke a tint brush and color the ears.mp3");
    }
    c.Hide_Panel();
    return true;
}

bool tapDoneArea(C& c, const Vec2& touch) {
    if (!salon::contains(c.p2ColorPanelDoneArea, touch)) return false;
    salon::viewPannel();
    salon::playEffect("tap button.mp3");
    hidePanelPicture(c);
    // Set by create_scrollviewForRibbon, so this branch tells a ribbon strip from an ear colour
    // strip on the same panel.
    if (c.ribbonPanelOpen == 1) {
        c.ribbonPanelOpen = 0;
        if (c.ribbonPickPending) {
            // Cleared as the pick is counted, so a second tap cannot count it again; p2StepCount
            // is raised before runPhaseFinale is called.
            c.ribbonPickPending = false;
            ++c.p2StepCount;
        }
        c.runPhaseFinale(2);
    }
    // Separate from the ribbon branch, so closing the ear colour strip also asks for the finale
    // once the tint has been counted.
    if (c.earTintCounted) c.runPhaseFinale(2);
    c.ribbonPanelOpen = 0;
    c.eyesHeld = false;
    c.Show_Panel();
    return true;
}

// Common start of a curler or straightener pick-up.
void takeStyler(C& c, int& state) {
    salon::tabtool();
    salon::playEffect("tap button.mp3");
    c.Hide_Panel();
    // Blocks both stylers: pickCurler and pickStraightener refuse while it is set.
    c.stylerLock = true;
    c.p2ToolInHand = true;
    hidePanelPicture(c);
    // The reference is the caller's curlerState or straightenerState, so one routine starts either
    // tool.
    state = 1;
    c.stylePendingRight = 1;
    c.stylePendingLeft = 1;
    c.eyesHeld = true;
}

bool pickCurler(C& c, const Vec2& touch) {
    if (!salon::contains(c.curlerIcon, touch) || !c.p2ToolEnabled[kCurler] || c.stylerLock) return false;
    takeStyler(c, c.curlerState);
    engine::log("1............");
    // With both sides already curled the curler is still taken, but the bubble shows the
    // straightener and neither the bar nor the voice prompt follows.
    if (c.curlStateRight == 2 && c.curlStateLeft == 2) {
        showBubble(c, "phase2_bubble_straightener.png");
        engine::log("3............");
        return true;
    }
    showStylingBar(c);
    keepVoiceId(c, c.gatedVoicePrompt("now curl her hair .mp3", 1.5f));
    return true;
}

bool pickStraightener(C& c, const Vec2& touch) {
    if (!salon::contains(c.straightenerIcon, touch) || !c.p2ToolEnabled[kStraightener] || c.stylerLock ||
        c.straightenerHeld) {
        return false;
    }
    c.straightenerHeld = true;
    takeStyler(c, c.straightenerState);
    // Both sides already straight: the bubble shows the curler instead of the bar. Unlike the
    // curler's case, the voice prompt is still asked for.
    if (c.hairStyleLeft == 1 && c.hairStyleRight == 1) {
        showBubble(c, "phase2_bubble_curler.png");
    } else {
        showStylingBar(c);
    }
    keepVoiceId(c, c.gatedVoicePrompt("let's straight her hair .mp3", 1.0f));
    return true;
}

bool openRibbonBox(C& c, const Vec2& touch) {
    if (!salon::contains(c.decorationBox, touch) || !c.p2ToolEnabled[kRibbonBox]) return false;
    salon::playEffect("tap button.mp3");
    salon::show(c.stylerBubble, false);
    c.eyesHeld = true;
    // Removes any strip still on the layer before building the ribbons and sets ribbonPanelOpen,
    // which tapDoneArea and touchOutside read.
    c.create_scrollviewForRibbon();
    c.gatedVoicePrompt("select the hair band for kitty .mp3", 1.1f, &c.ribbonVoicePlayed);
    return true;
}

enum class ClipperTap { None, Picked, Finished };

ClipperTap pickClipper(C& c, const Vec2& touch) {
    if (!salon::contains(c.nailClipperIcon, touch) || !c.p2ToolEnabled[kClipper] || c.clipperFinished ||
        c.nailClipperIcon->getOpacity() != 255) {
        return ClipperTap::None;
    }
    salon::place(c.nailClipper, kParkPoint);
    salon::tabtool();
    salon::playEffect("tap button.mp3");
    c.Hide_Panel();
    salon::scareCat(c);
    // With both paws done the clipper is not taken. clipperFinished makes later touches on the
    // icon return None, so they go on to touchOutside.
    if (c.pawsDone == 2) {
        c.clipperFinished = true;
        return ClipperTap::Finished;
    }
    c.p2ToolInHand = true;
    hidePanelPicture(c);
    c.clipperState = 1;
    c.eyesHeld = true;
    salon::percent(c.nailProgressBar, 0);
    salon::show(c.stylerBubble, false);
    c.gatedVoicePrompt("aww the kitty's nails are grown let's cut the nails .mp3", 2.0f, &c.nailsVoicePlayed);
    return ClipperTap::Picked;
}

// A touch no tool took: on the strip panel it is noted, elsewhere it closes the
// strip and counts a pending ribbon pick.
void touchOutside(C& c, const Vec2& touch) {
    // Stays 1 when the strip is closed below, so later outside touches get past this test too.
    if (c.p2ColorPanelOpen != 1) return;
    const Rect finger(touch.x, touch.y, 5, 5);
    // In design units the panel covers x 18 to 758 and y 203 to 383. The finger is a 5 by 5 square
    // growing from the touch point, so at scale 1 a touch at (400, 200) reaches y 205 and counts
    // as on the panel.
    const Rect panel(18 * POSX(), 203 * POSY(), 740 * POSX(), 180 * POSY());
    if (finger.intersectsRect(panel)) {
        c.p2ColorPanelTouched = true;
        return;
    }
    c.p2ColorPanelTouched = false;
    hidePanelPicture(c);
    // The strip is only hidden; its nodes and pointers stay until removePhase2Strip runs. Testing
    // the first menu skips this when the strip is absent or already hidden.
    if (c.p2StripMenus[0] && c.p2StripMenus[0]->isVisible()) {
        for (Node* node : {static_cast<Node*>(c.leftPnlMenu), static_cast<Node*>(c.rightPnlMenu),
                           static_cast<Node*>(c.p2NextMenu), static_cast<Node*>(c.p2PrevMenu)}) {
            salon::show(node, false);
        }
        for (Menu* menu : c.p2StripMenus) salon::show(menu, false);
    }
    // Closing by an outside touch counts a ribbon pick just as the done area does, and clearing
    // both flags keeps it from being counted twice.
    if (c.ribbonPickPending && c.ribbonPanelOpen == 1) {
        c.ribbonPanelOpen = 0;
        c.ribbonPickPending = false;
        ++c.p2StepCount;
        c.runPhaseFinale(2, true);
        hidePanelPicture(c);
    }
}

}  // namespace

void Charcter_cat::phase2TouchBegan(const Vec2& location, const Vec2& popup) {
    // Measured again at each touch, before a tool is taken, so both rectangles follow the icons'
    // present places.
    curlerRect = salon::fromCentreOf(curlerIcon, 100, 50);
    straightenerRect = salon::fromCentreOf(straightenerIcon, 100, 50);

    if (!nailPopupShown && !p2ToolInHand) {
        // The routines act as they test, and || stops at the first that returns true, so this
        // order is the priority where areas overlap.
        const bool taken = pickEarBrush(*this, location) || tapDoneArea(*this, location) ||
                           pickCurler(*this, location) || pickStraightener(*this, location) ||
                           openRibbonBox(*this, location);
        if (!taken) {
            switch (pickClipper(*this, location)) {
                case ClipperTap::Finished: return;  // both paws done: nothing more for this touch
                case ClipperTap::Picked: break;
                case ClipperTap::None: touchOutside(*this, location); break;
            }
        }
    }

    // Outside the chain above, because that is skipped while the nail popup is shown. It tests
    // `popup`, not `location`.
    if (salon::contains(popupClipperIcon, popup)) {
        popupClipperHeld = true;
        popupJustOpened = false;
    }
    if (salon::contains(p2ColorPanel, location)) eyesHeld = true;
}
