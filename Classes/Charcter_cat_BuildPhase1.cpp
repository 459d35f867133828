// Salon build: phase-1 tools, shampoo foam, water drops, lice panel and particles.
#include <iterator>

#include "Charcter_cat.h"
#include "GlobalState.h"

using namespace engine;

namespace {

using C = Charcter_cat;
using SK = Charcter_cat::ScaleKind;

// The brush lies hidden on the same point as its icon, so picking it up can swap one for the other
// without a jump.
const C::SpriteRow kShowerAndBrush[] = {
    {&C::shower, "shower.png", 3, 410, 1120, SK::Pair, 1, 1, C::kNoFlags},
    {&C::hairBrushIcon, "hairBrush_icon.png", 0, 100, 133, SK::Pair, 1, 1, C::kNoFlags},
    {&C::hairBrush, "hairbrush.png", 0, 100, 133, SK::Pair, 1, 1, C::kInvisible},
};

// The comb shares its icon's point too, but is hidden by scale 0 instead of visibility. The colour
// panel starts invisible at full scale, whereas closePhase1ForReturn hides it by scale 0, so
// opening it has to take care of both.
const C::SpriteRow kShelfTools[] = {
    {&C::scissorsIcon, "scissors_icon.png", 0, 407, 130, SK::Pair, 1, 1, C::kNoFlags},
    {&C::colorBox, "colorBox.png", 0, 563, 165, SK::Pair, 1, 1, C::kNoFlags},
    {&C::combIcon, "comb_icon.png", 0, 687, 166, SK::Pair, 1, 1, C::kNoFlags},
    {&C::comb, "comb.png", 0, 687, 166, SK::Pair, 0, 0, C::kNoFlags},
    {&C::shampooBottle, "Shampoo.png", 0, 709, 471, SK::Pair, 1, 1, C::kNoFlags},
    {&C::dryer, "blower.png", 0, 87, 568, SK::Pair, 1, 1, C::kNoFlags},
    {&C::dryerHitArea, "dummy.png", 300, 70, 600, SK::Pair, 7, 7, C::kInvisible},
    {&C::dryerProbe, "PHASE_1_intersect_dummy.png", 300, 60, 500, SK::Pair, 1, 1.3f, C::kInvisible},
    {&C::colorPanel, "panal.png", 200, 381, 292, SK::Pair, 1, 1, C::kInvisible},
};

// The scissors wait at scale 0 on their icon's point. The close area is an invisible sprite of its
// own, not a child of the colour panel, so it does not follow the panel.
const C::SpriteRow kCloseAreaAndScissors[] = {
    {&C::colorPanelCloseArea, "dummy.png", 300, 733, 373, SK::Uniform, 0.9f, 0.9f, C::kInvisible},
    {&C::scissors, "sc1.png", 0, 407, 130, SK::Pair, 0, 0, C::kNoFlags},
};

// Foam spot homes, slots 1..37 (left) and 1..27 (right); later slots stay (0, 0).
const Vec2 kFoamLeft[C::kFoamPlacedLeft + 1] = {
    {},
    {165, 874}, {163, 833}, {155, 796}, {140, 742}, {140, 710}, {128, 661}, {166, 620}, {182, 584}, {211, 564},
    {261, 529}, {247, 472}, {234, 409}, {241, 364}, {232, 330}, {243, 283}, {284, 264}, {157, 877}, {196, 926},
    {248, 946}, {324, 911}, {339, 853}, {348, 817}, {365, 783}, {367, 774}, {103, 844}, {92, 830}, {273, 1019},
    {88, 714}, {289, 931}, {304, 489}, {199, 233}, {247, 436}, {250, 504}, {348, 880}, {84, 767}, {92, 676},
    {229, 969},
};
// The empty first entry keeps slot numbers starting at 1. Points and kFoamPlacedRight have to
// change together: an extra point does not compile, and a missing one leaves a spot at (0, 0) that
// counts as placed.
const Vec2 kFoamRight[C::kFoamPlacedRight + 1] = {
    {},
    {419, 813}, {432, 859}, {451, 917}, {524, 922}, {575, 937}, {615, 904}, {639, 845}, {510, 823}, {559, 788},
    {597, 757}, {626, 725}, {623, 685}, {617, 629}, {587, 572}, {551, 532}, {554, 491}, {549, 437}, {551, 393},
    {544, 338}, {549, 274}, {590, 267}, {399, 794}, {478, 844}, {620, 653}, {650, 791}, {387, 788}, {660, 746},
};

// Water drop places, slots 1..34 (left) and 1..37 (right); later slots stay (0, 0).
const Vec2 kDropsLeft[C::kDropsPlacedLeft + 1] = {
    {},
    {341, 895}, {352, 722}, {369, 812}, {193, 762}, {267, 665}, {330, 676}, {336, 627}, {276, 568}, {158, 646},
    {202, 601}, {327, 533}, {286, 515}, {350, 484}, {345, 576}, {143, 788}, {114, 706}, {364, 897}, {371, 567},
    {350, 479}, {361, 397}, {310, 351}, {359, 335}, {324, 268}, {286, 416}, {242, 419}, {211, 327}, {259, 255},
    {280, 616}, {273, 912}, {150, 597}, {178, 859}, {231, 331}, {227, 536}, {241, 634},
};
// This side has 37 points against 34 on the left, so the same slot number can be placed here and
// unplaced there.
const Vec2 kDropsRight[C::kDropsPlacedRight + 1] = {
    {},
    {410, 911}, {455, 906}, {443, 872}, {485, 825}, {556, 804}, {554, 774}, {402, 710}, {447, 655}, {494, 632},
    {437, 593}, {412, 563}, {498, 590}, {460, 548}, {430, 537}, {411, 487}, {461, 491}, {439, 439}, {415, 420},
    {476, 436}, {428, 408}, {415, 355}, {417, 263}, {493, 296}, {433, 276}, {539, 276}, {485, 246}, {548, 645},
    {407, 825}, {615, 706}, {602, 628}, {542, 650}, {498, 375}, {486, 358}, {555, 357}, {414, 303}, {542, 446},
    {639, 767},
};

// Panel and frames wait at y 2000, above the screen, and their orders 10001 to 10003 stack them
// below the lice (10005) and the close button (10006). The right frame is the left one's picture
// mirrored.
const C::SpriteRow kLicePanelFrames[] = {
    {&C::licePanelBackdrop, "phase2_PopUp_Bg.png", 1000, 0, 0, SK::Pair, 1, 1, C::kParked},
    {&C::licePanel, "lice_panal.png", 10001, 384, 2000, SK::Pair, 1, 1, C::kNoFlags},
    {&C::licePanelFrameLeft, "licePanelFrameWhiteLeft.png", 10002, 410, 2000, SK::Pair, 1, 1, C::kNoFlags},
    {&C::licePanelFrameRight, "licePanelFrameWhiteLeft.png", 10002, 370, 2000, SK::Pair, 1, 1, C::kFlipX},
    {&C::licePanelFrameCurly, "licePanelFrameCurly.png", 10003, 384, 2000, SK::Pair, 1, 1, C::kNoFlags},
};

const Vec2 kPanelLiceStarts[C::kPanelLice + 1] = {{}, {200, 550}, {300, 450}, {400, 500},
                                                  {500, 300}, {600, 400}, {650, 600}};
// Runs parallel to the start points: louse 3 starts at (400, 500), turned by -45 degrees.
const float kPanelLiceRotations[C::kPanelLice + 1] = {0, -90, -180, -45, 45, 180, 90};

// Stores the design points of `table` (slots 1..placed) and zeroes the rest.
void storeTable(Vec2* slots, int slotCount, const Vec2* table, int placed) {
    // Slot 0 is left untouched, so `slots` needs slotCount + 1 entries. The test against `placed`
    // also keeps the loop from reading past the end of the table: with 27 placed, slot 27 gets its
    // point and slot 28 gets (0, 0).
    for (int i = 1; i <= slotCount; ++i) {
        // P has already converted the stored point, which is why the sprites built from these
        // slots use kRawPosition; without it the point would be converted twice.
        slots[i] = i <= placed ? P(table[i]) : Vec2(0, 0);
    }
}

}  // namespace

// The order of these calls matters twice: sprayTool and colorPanel must exist before the nodes
// hung on them, and among siblings of equal order the one added later is drawn in front.
void Charcter_cat::buildPhase1Tools() {
    buildSprites(kShowerAndBrush, std::size(kShowerAndBrush), this);
    hairCutParticle = makeParticle("Hair_Cut_Particle_phase1.plist", this, 0, Vec2(-1150, 150), ScaleKind::Pair, 1,
                                   1, kInvisible);
    sprayTool = makeSprite("spray_tool1.png", this, 0, Vec2(255, 166), ScaleKind::Pair, 1, 1, kNoFlags);
    // A child of the tool: (5, 150) is in the tool's own space, and the particle takes over the
    // tool's scale, so it gets none itself.
    sprayParticle = makeParticle("Spray_Left.plist", sprayTool, 200, Vec2(5, 150), ScaleKind::None, 1, 1,
                                 kRawPosition | kInvisible);
    buildSprites(kShelfTools, std::size(kShelfTools), this);
    // The dryer's position now marks a point near its top right corner, and any rotation turns it
    // about that point.
    if (dryer) dryer->setAnchorPoint(Vec2(0.9f, 0.9f));
    // With the quarter turn, the probe's 1.3 stretch in height lies along the horizontal.
    if (dryerProbe) dryerProbe->setRotation(90);
    // Hung on the panel, so it is hidden, scaled and moved with it.
    colorPanelClose = makeSprite("calose_bt.png", colorPanel, 300, Vec2(724, 170), ScaleKind::None, 1, 1,
                                 kRawPosition);
    buildSprites(kCloseAreaAndScissors, std::size(kCloseAreaAndScissors), this);
}

// Every slot on both sides gets a sprite, placed or not. The unplaced ones sit at (0, 0), and
// opacity 0 is what keeps them unseen, so code that fades foam in should stay within the placed
// counts.
void Charcter_cat::buildShampooFoam() {
    storeTable(shampooFoamPositionsLeft, kFoamSlots, kFoamLeft, kFoamPlacedLeft);
    for (int i = 1; i <= kFoamSlots; ++i) {
        shampooFoamLeft[i] = makeSprite("Shampoo_bubbles.png", this, 2, shampooFoamPositionsLeft[i], ScaleKind::Pair,
                                        1, 1, kRawPosition);
        if (shampooFoamLeft[i]) shampooFoamLeft[i]->setOpacity(0);
    }
    storeTable(shampooFoamPositionsRight, kFoamSlots, kFoamRight, kFoamPlacedRight);
    for (int i = 1; i <= kFoamSlots; ++i) {
        shampooFoamRight[i] = makeSprite("Shampoo_bubbles.png", this, 2, shampooFoamPositionsRight[i],
                                         ScaleKind::Pair, 1, 1, kRawPosition);
        if (shampooFoamRight[i]) shampooFoamRight[i]->setOpacity(0);
    }
}

void Charcter_cat::buildWaterDrops() {
    struct DropRun {
        Vec2* places;
        Sprite** drops;
        const Vec2* table;
        int placed;
    };
    // The entries point at the member arrays themselves, so one loop fills both sides.
    const DropRun runs[] = {
        {bubblePositionsLeft, bubblesLeft, kDropsLeft, kDropsPlacedLeft},
        {bubblePositionsRight, bubblesRight, kDropsRight, kDropsPlacedRight},
    };
    for (const DropRun& run : runs) {
        storeTable(run.places, kDropSlots, run.table, run.placed);
        for (int i = 1; i <= kDropSlots; ++i) {
            // Odd multiples of 3 (3, 9, 15, ..., 99) are the small drops.
            const float scale = (i % 2 == 1 && i % 3 == 0) ? 1 / 1.5f : 1.0f;
            // Slot 9 is scaled to about 0.67. Slot 6 is a multiple of 3 but even, and slot 5 is
            // odd but no multiple of 3, so both stay at full size.
            run.drops[i] = makeSprite("bubbles.png", this, 0, run.places[i], ScaleKind::Uniform, scale, scale,
                                      kRawPosition);
            if (run.drops[i]) run.drops[i]->setOpacity(0);
        }
    }
}

// The parts hang on the salon and not on the panel, so sliding the panel does not carry them. Each
// needs its own move, and its own stop, as in closePhase1ForReturn.
void Charcter_cat::buildLicePanel() {
    buildSprites(kLicePanelFrames, std::size(kLicePanelFrames), this);
    if (licePanelFrameCurly) licePanelFrameCurly->setColor(Color3B(255, 255, 0));

    storeTable(licePanelLicePositions, kPanelLice, kPanelLiceStarts, kPanelLice);
    for (int i = 1; i <= kPanelLice; ++i) {
        // Lice are built at their places inside the opened panel, not up at y 2000, and scale 0
        // hides them until then.
        Sprite* louse = makeSprite("lice_00.png", this, 10005, licePanelLicePositions[i], ScaleKind::Pair, 0, 0,
                                   kRawPosition);
        licePanelLice[i] = louse;
        if (!louse) continue;
        // The tag is the louse's slot number, which leads from a sprite back to its entries in the
        // tables.
        louse->setTag(i);
        louse->setRotation(kPanelLiceRotations[i]);
    }
    // Waits at y 2000 like the frames.
    licePanelClose = makeSprite("calose_bt.png", this, 10006, Vec2(650, 2000), ScaleKind::Uniform, 1, 1, kNoFlags);
}

void Charcter_cat::buildPhase1Particles() {
    // Raw and far off to the side, so it stays out of sight although it is not made invisible.
    dryerParticle = makeParticle("hairDryer.plist", this, 0, Vec2(10000, 1000), ScaleKind::Pair, 1, 1, kRawPosition);
    // Built by hand and given no position, so it stays at the parent's origin, invisible, until
    // something places it.
    soapParticle = ParticleSystem::create("bubblesSoap.plist");
    if (soapParticle) {
        soapParticle->setScale(POSX(), POSY());
        soapParticle->setVisible(false);
    }
    // Reset to null if it was not added, so the pointer does not outlive a node that no parent
    // holds.
    if (!addNode(this, soapParticle, 0, "bubblesSoap.plist")) soapParticle = nullptr;
}
