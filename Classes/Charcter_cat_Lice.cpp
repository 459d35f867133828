// Salon lice: the head lice's crawl, the comb's stroke, and the lice panel's
// opening, crawl paths and closing. Catching is done by the finger-down handler.
#include "Charcter_cat.h"
#include "SalonTouchKit.h"

using namespace engine;

namespace {

// comb_movement dims checkBoard to this before the panel opens, and lice_panal_close restores
// kBoardActive.
constexpr int kBoardDimmed = 150;
constexpr int kBoardActive = 255;

// One head louse's endless walk: move, turn, move, turn.
struct HeadWalk {
    float move1;
    Vec2 to1;
    float turn1;
    float angle1;
    float move2;
    Vec2 to2;
    float turn2;
    float angle2;
};
// Entry 0 is a blank, so louse i reads row i directly. Raising kHeadLice without adding rows would
// leave the new lice with empty walks.
const HeadWalk kHeadWalks[Charcter_cat::kHeadLice + 1] = {
    {},
    {2, {472, 871}, 0.5f, -95, 2, {351, 897}, 0.5f, 95},
    {2, {332, 900}, 0.1f, -90, 2, {454, 935}, 0.1f, 180},
    {2.5f, {332, 890}, 0.1f, -90, 2, {420, 864}, 0.1f, 180},
    {2, {332, 895}, 0.1f, -90, 2, {395, 929}, 0.1f, -90},
    {1.5f, {332, 899}, 0.1f, -90, 2, {501, 920}, 0.1f, -180},
};

const Vec2 kPanelLiceStarts[Charcter_cat::kPanelLice + 1] = {{}, {200, 550}, {300, 450}, {400, 500},
                                                             {500, 300}, {600, 400}, {650, 600}};

FiniteTimeAction* move(float t, float x, float y) { return MoveTo::create(t, P(x, y)); }
FiniteTimeAction* turn(float t, float angle) { return RotateTo::create(t, angle); }

// Panel louse i's endless path after it is shown.
FiniteTimeAction* panelPath(int louse) {
    // Turns are absolute headings and moves are absolute points, so a path needs no return step:
    // louse 1 ends at (400, 550) and the next round walks it back to (200, 550).
    switch (louse) {
        case 1: return Sequence::create(turn(0.3f, 90), move(2, 200, 550), turn(0.3f, -90), move(1, 400, 550));
        case 2: return Sequence::create(turn(0.7f, 180), move(2, 300, 300), move(1, 300, 450), turn(0.5f, 360));
        case 3:
            return Sequence::create(turn(0.5f, -180), move(2, 400, 300), turn(0.1f, 90), move(1, 400, 600),
                                    DelayTime::create(0.9f));
        case 4: return Sequence::create(turn(0.1f, 360), move(2, 500, 300), turn(0.1f, -180), move(1, 500, 500));
        case 5: return Sequence::create(turn(0.5f, -180), move(2, 600, 200), turn(0.1f, 110), move(1, 600, 400));
        // Louse 6 lands here, as would a higher number if kPanelLice grew.
        default: return Sequence::create(turn(0.1f, -180), move(2, 650, 600), move(0.4f, 600, 500));
    }
}

// The panel's parts and where they show (open) or wait (closed).
struct PanelPart {
    Sprite* Charcter_cat::*member;
    Vec2 open;
    Vec2 closed;
    // When true, closed is used as written; otherwise it is a design point that goes through P().
    bool rawClosed;
};
const PanelPart kPanelParts[] = {
    {&Charcter_cat::licePanelBackdrop, {384, 512}, {Charcter_cat::kPark, Charcter_cat::kPark}, true},
    {&Charcter_cat::licePanel, {384, 512}, {384, 2000}, false},
    {&Charcter_cat::licePanelFrameLeft, {410, 472}, {410, 2000}, false},
    {&Charcter_cat::licePanelFrameRight, {370, 472}, {370, 2000}, false},
    {&Charcter_cat::licePanelFrameCurly, {384, 470}, {384, 2000}, false},
    {&Charcter_cat::licePanelClose, {650, 845}, {650, 2000}, false},
};

}  // namespace

void Charcter_cat::lice_movement(float) {
    const float ds = DesignScale();
    for (int i = 1; i <= kHeadLice; ++i) {
        Sprite* louse = headLice[i];
        if (!louse) continue;
        louse->setScale(0.5f * ds);
        // Without this, a second call would leave two endless walks pulling the same sprite.
        louse->stopAllActions();
        const HeadWalk& w = kHeadWalks[i];
        // Louse 1, for example, takes 2 s to (472, 871), turns to -95 in 0.5 s, takes 2 s to (351,
        // 897) and turns to 95 in 0.5 s, a 5 s round.
        louse->runAction(RepeatForever::create(Sequence::create(move(w.move1, w.to1.x, w.to1.y), turn(w.turn1, w.angle1),
                                                                move(w.move2, w.to2.x, w.to2.y), turn(w.turn2, w.angle2))));
    }
}

void Charcter_cat::lice_movement_stop(float) {
    for (int i = 1; i <= kHeadLice; ++i) {
        if (!headLice[i]) continue;
        headLice[i]->stopAllActions();
        // Scale 0 hides the louse without touching its visibility flag; lice_movement brings it
        // back by setting the scale again.
        headLice[i]->setScale(0);
    }
}

void Charcter_cat::comb_movement(float) {
    if (bugs_done != 0) {
        // popupOpen is raised now, a second before the panel appears, while licePanelOpen waits
        // for lice_panal_open.
        popupOpen = true;
        salon::setOpacity(checkBoard, kBoardDimmed);
        scheduleOnce(&Charcter_cat::lice_panal_open, 1);
    } else {
        scheduleOnce(&Charcter_cat::show_comb_icon, 1);
        salon::viewPannel();
        salon::setOpacity(checkBoard, kBoardActive);
    }
    // The stroke lasts 0.1 + 0.3 + 0.3 = 0.7 s and ends by parking the comb, so it is over before
    // the 1 s callbacks; lice_panal_open can then place the comb without the stroke moving it
    // away.
    salon::run(comb, EaseBounceInOut::create(Sequence::create(turn(0.1f, -180), move(0.3f, 551, 855),
                                                              move(0.3f, 233, 849),
                                                              Place::create(Vec2(kPark, kPark)))));
}

void Charcter_cat::show_comb_icon(float) {
    if (!combIcon) return;
    combIcon->setPosition(P(687, 166));
    combIcon->setVisible(true);
    combIcon->setScale(POSX(), POSY());
}

void Charcter_cat::lice_panal_open(float) {
    Hide_Panel();
    salon::place(comb, P(687, 166));
    back_Touch_off();
    salon::playEffect("we need to kill the bugs .mp3");
    licePanelOpen = true;
    for (int i = 1; i <= kPanelLice; ++i) {
        salon::run(licePanelLice[i], EaseBounceOut::create(ScaleTo::create(4, DesignScale())));
    }
    for (const PanelPart& part : kPanelParts) {
        salon::run(this->*part.member, EaseBackIn::create(MoveTo::create(0.5f, P(part.open))));
    }
    // The 0.5 s slide has ended by then, so the lice start crawling on a panel that is in place.
    scheduleOnce(&Charcter_cat::lice_movement_panal, 1);
}

void Charcter_cat::lice_movement_panal(float) {
    for (int i = 1; i <= kPanelLice; ++i) {
        licePanelLicePositions[i] = P(kPanelLiceStarts[i]);
    }
    for (int i = 1; i <= kPanelLice; ++i) {
        // Show sits inside the loop, so a louse hidden while its path still runs would reappear at
        // the next round; its actions have to be stopped too.
        salon::run(licePanelLice[i], RepeatForever::create(Sequence::create(Show::create(), panelPath(i))));
    }
}

void Charcter_cat::lice_panal_close(float) {
    popupOpen = false;
    salon::setOpacity(checkBoard, kBoardActive);
    Show_Panel();
    if (bugs_done != 0) {
        for (int i = 1; i <= kPanelLice; ++i) salon::setOpacity(licePanelLice[i], 255);
    }
    licePanelOpen = false;
    for (int i = 1; i <= kPanelLice; ++i) {
        if (!licePanelLice[i]) continue;
        licePanelLice[i]->setScale(0);
        // Ends the endless path and a 4 s growth from the opening that may still be running, which
        // would scale the louse up again.
        licePanelLice[i]->stopAllActions();
    }
    for (const PanelPart& part : kPanelParts) {
        const Vec2 closed = part.rawClosed ? part.closed : P(part.closed);
        salon::stop(this->*part.member);  // an opening slide still running would bring the part back
        salon::run(this->*part.member, EaseBackIn::create(MoveTo::create(0, closed)));
    }
    if (comb) comb->setScale(0, 0);
    salon::show(combIcon, true);
    // Slot k holds k again, whatever order the slots had before.
    for (int k = 1; k <= kToolSlots; ++k) toolSlots[k] = k;
}
